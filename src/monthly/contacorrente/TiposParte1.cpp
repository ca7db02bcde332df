// The descriptors of the current-account types built on the engine.
#include <map>

#include "monthly/contacorrente/ContasCorrentes.h"
#include "shell/RotinasGerais.h"

namespace qvor::monthly::contacorrente {

namespace {

std::string T(const Texto& t) { return t ? shell::Trim(*t) : std::string(); }

const char* LegendaCurta(int ie) {
    switch (ie) {
        case 1: return "SALDO DE BALANÇO";
        case 2: return "LANÇ.INICIAL ORÇAMENTARIO";
        case 4: return "LANÇ.ROTINA MENSAL";
        case 10: return "INDEP.EXECUÇÃO (MENSAL)";
        case 32: return "INDEP.EXECUÇÃO (13º)";
        case 33: return "LANÇ.ROTINA 13º";
        case 34: return "LANÇ.ROTINA 14º";
        default: return "";
    }
}

const char* LegendaLonga(int ie) {
    switch (ie) {
        case 1: return "SALDO DE BALANÇO";
        case 2: return "LANÇAMENTO INICIAL ORÇAMENTARIO";
        case 4: return "LANÇAMENTO DE ROTINA MENSAL";
        case 10: return "INDEPENDENTE DA EXECUÇÃO (MENSAL)";
        case 32: return "INDEPENDENTE DA EXECUÇÃO (13º)";
        case 33: return "LANÇAMENTO DE ROTINA 13º";
        case 34: return "LANÇAMENTO DE ROTINA 14º";
        default: return "";
    }
}

cc::ValoresMovimento Movimento(const LinhaStaging& r) {
    return {Valor(r.saldoInicial), r.natInicial, Valor(r.movimentoCredito), Valor(r.movimentoDebito), Valor(r.saldoFinal),
            r.natFinal};
}

// The application code of a row: the checks with the prefix, then "1100000" for group "001", otherwise the
// group followed by the trimmed detail; empty (an empty key) when both are blank.
bool CodigoAplicacao(TGeradorContasCorrentes& g, const Texto& grupo, const Texto& detalhe, const std::string& prefixo,
                     Texto& codigo) {
    if ((T(grupo) + T(detalhe)).empty()) {
        codigo = std::string();
        g.Contexto()->ErroTipo = true;
        return false;
    }
    const std::string vg = grupo.value_or("");
    if (!g.M().VERIFICA_CODIGO_APLICACAO(vg, prefixo)) g.Contexto()->ErroTipo = true;
    if (!g.M().VERIFICA_DESDOBRO_CODIGO_APLICACAO(vg, detalhe.value_or(""), prefixo)) g.Contexto()->ErroTipo = true;
    codigo = vg == "001" ? std::string("1100000") : vg + T(detalhe);
    return true;
}

std::string Ug(const LinhaDiario& l) { return T(l.ug); }

// ---- (1) DisponibilidadeFinanceira ----
DescritorTipo Tipo1() {
    DescritorTipo d;
    d.numero = 1;
    d.tabela = "ZMV_CCR_DISPONIBILIDADE";
    d.rotuloArquivo = "(1)DisponibilidadeFinanceira";
    d.rotuloErro = "(1)DISPONIBILIDADEFINANCEIRA";
    d.colunas = {{"CONDIA_TCE.FONGRUPO", "FONGRUPO", nullptr},
                 {"CONDIA_TCE.VINGRUPO", "VINGRUPO", nullptr},
                 {"CONDIA_TCE.VINCODIGO_DET", "VINCODIGO", nullptr}};
    d.colunasStaging = {"FONTERECURSOS", "CODIGOAPLICACAO"};
    d.verificaAplicacao = true;
    d.derivaChaves = [](TGeradorContasCorrentes& g, const LinhaDiario& l, LinhaStaging& r) {
        bool ok = true;
        r.chaves.assign(2, std::string());
        const std::string fonte = T(l.chaves[0]);
        if (fonte.empty()) {
            ok = false;
            g.Contexto()->ErroTipo = true;
        } else {
            std::string f = std::to_string(shell::StrToInt(fonte));
            if (f.size() < 2) f = "0" + f;
            r.chaves[0] = f;
        }
        if (!CodigoAplicacao(g, l.chaves[1], l.chaves[2], "(1)DISPONIBILIDADEFINANCEIRA - ERRO: ", r.chaves[1])) ok = false;
        return ok;
    };
    auto agrupamento = [](const LinhaDiario& l, const LinhaStaging& r) {
        return "(UG: " + Ug(l) + ", CONTA: " + r.contaContabil + ", FONTE: " + r.Texto(0) + ", VINCULO: " + r.Texto(1) + ")";
    };
    d.linhaInvertido = [agrupamento](const LinhaDiario& l, const LinhaStaging& r) {
        return "DISPONIBILIDADE(1): AGRUPAMENTO " + agrupamento(l, r) + " COM SALDO FINAL DE " + Valor(r.saldoFinal) +
               " INVERTIDO EM RELAÇÃO A SUA NATUREZA!";
    };
    d.linhaDiferenca = [agrupamento](const LinhaDiario& l, const LinhaStaging& r, const std::string& a) {
        return "DISPONIBILIDADE(1): SALDO DO XML ANTERIOR (" + a + ") DIFERENTE DO SALDO DO DIÁRIO (" +
               Valor(r.saldoInicial) + ") " + agrupamento(l, r) + "!";
    };
    d.linhaNaoEncontrado = [agrupamento](const LinhaDiario& l, const LinhaStaging& r) {
        return "DISPONIBILIDADE(1): AGRUPAMENTO " + agrupamento(l, r) + " COM SALDO: " + Valor(r.saldoInicial) +
               " E NÃO ENCONTRANDO NO XML ANTERIOR!";
    };
    d.escreve = [](TGeradorContasCorrentes& g, const LinhaStaging& r) {
        cc::ItemDisponibilidadeFinanceira v;
        v.entidade = r.entidadeMurave;
        v.fonteRecursos = r.Texto(0);
        v.codigoAplicacao = shell::Trim(r.Texto(1));
        v.contaContabil = r.contaContabil;
        v.movimento = Movimento(r);
        cc::EscreveItem(*g.Contexto()->ItemContasCorrentes, v);
        g.M().MarcaObrigaEmenda(r.contaContabil, r.Texto(1), r.saldoFinal.ToDouble());
    };
    d.listagem = {{"CONDIA_TCE.VINGRUPO", "VINGRUPO", "**Campo Grupo do Código de Aplicação (VINGRUPO) não pode ser vazio"},
                  {"CONDIA_TCE.VINCODIGO_DET", "VINCODIGO", "**Campo Desdobro do Código de Aplicação (VINCODIGO) não pode ser vazio"},
                  {"CONDIA_TCE.FONGRUPO", "FONGRUPO", "**Campo Fonte de Recurso (FONGRUPO) não pode ser vazio"},
                  {"CONDIA_TCE.BALCO", "BALCO", "**Campo Código do Plano de Contas (BALCO) não pode ser vazio"},
                  {"CONDIA_TCE.UG", "UG", "**Campo Unidade Gestora (UG) não pode ser vazio"}};
    d.legenda = LegendaCurta;
    d.solucaoFinal =
        "SOLUÇÃO: ENTRE NO MÓDULO DIÁRIO RAZÃO, CLIQUE NO MENU \"LANÇAMENTO FINAL > VERIFICAÇÃO E AJUSTE DE SALDOS "
        "<DISPONIBILIDADE FINANCEIRA 82111>\"  E EFETUE OS DEVIDOS ACERTOS";
    d.solucaoRotina =
        "SOLUÇÃO: ENTRE NO MÓDULO DIÁRIO RAZÃO, CLIQUE NO MENU \"LANÇAMENTO ROTINA > VERIFICAÇÃO E AJUSTE DE SALDOS "
        "<DISPONIBILIDADE FINANCEIRA 82111>\" E/OU \"LANÇAMENTO ROTINA > VERIFICAÇÃO E AJUSTE DE SALDOS <DISPONIBILIDADE "
        "FINANCEIRA SUPERÁVIT>\" E EFETUE OS DEVIDOS ACERTOS";
    return d;
}

// ---- (2) DomicilioBancario ----
DescritorTipo Tipo2() {
    DescritorTipo d;
    d.numero = 2;
    d.tabela = "ZMV_CCR_BANCARIO";
    d.rotuloArquivo = "(2)DomicilioBancario";
    d.rotuloErro = "(2)DOMICILIOBANCARIO";
    d.colunas = {{"CONDIA_TCE.BANCO", "BANCO", nullptr},         {"CONDIA_TCE.AGENCIA", "AGENCIA", nullptr},
                 {"CONDIA_TCE.DVAGENCIA", "DVAGENCIA", nullptr}, {"CONDIA_TCE.CONTA_XML", "CONTA_XML", nullptr},
                 {"CONDIA_TCE.DVCONTA_XML", "DVCONTA_XML", nullptr}, {"CONDIA_TCE.FONGRUPO", "FONGRUPO", nullptr},
                 {"CONDIA_TCE.VINGRUPO", "VINGRUPO", nullptr},   {"CONDIA_TCE.VINCODIGO_DET", "VINCODIGO", nullptr}};
    d.colunasStaging = {"CODIGOBANCO", "CODIGOAGENCIA", "DVAGENCIA", "CONTACORRENTE", "DVCONTACORRENTE", "FONTERECURSOS",
                        "CODIGOAPLICACAO"};
    d.derivaChaves = [](TGeradorContasCorrentes& g, const LinhaDiario& l, LinhaStaging& r) {
        bool ok = true;
        auto& ctx = *g.Contexto();
        r.chaves.assign(7, std::string());
        // the bank
        g.M().BANCO = l.chaves[0].value_or("");
        if (T(l.chaves[0]).empty()) {
            ok = false;
            ctx.ErroTipo = true;
        }
        if (g.M().VALIDA_BANCO(g.M().BANCO)) {
            r.chaves[0] = g.M().BANCO;
        } else {
            g.M().adicionaLinhaMemo("(2)DOMICILIOBANCARIO - ERRO: MÓDULO CONTAS - CONTA CORRENTE - " +
                                    l.chaves[3].value_or("") + " BANCO INVÁLIDO->" + l.chaves[0].value_or(""));
            ctx.ErroTipo = true;
        }
        auto requerido = [&](size_t de, size_t para) {
            if (T(l.chaves[de]).empty()) {
                ok = false;
                ctx.ErroTipo = true;
            } else {
                r.chaves[para] = *l.chaves[de];
            }
        };
        // The check digits stay missing (null) when blank: a missing digit matches only a missing digit.
        auto digito = [&](size_t de, size_t para) {
            r.chaves[para] = T(l.chaves[de]).empty() ? Texto() : l.chaves[de];
        };
        requerido(1, 1);
        digito(2, 2);
        requerido(3, 3);
        digito(4, 4);
        if (T(l.chaves[5]).empty()) {
            ok = false;
            ctx.ErroTipo = true;
        } else {
            r.chaves[5] = shell::CompletaZerosEsquerda(2, *l.chaves[5]);
        }
        if (!CodigoAplicacao(g, l.chaves[6], l.chaves[7], "(2)DOMICILIOBANCARIO - ERRO: ", r.chaves[6])) ok = false;
        return ok;
    };
    auto campos = [](const LinhaStaging& r) {
        return "BANCO: " + r.Texto(0) + ", AGENCIA: " + r.Texto(1) + ", CONTA CORRENTE: " + r.Texto(3) +
               ", FONTE GRUPO: " + r.Texto(5) + ", CÓDIGO DE APLICAÇÃO: " + r.Texto(6) +
               ", CONTA CONTABIL: " + r.contaContabil + ", ENTIDADE QVOR: " + std::to_string(r.entidadeQvor);
    };
    d.linhaInvertido = [campos](const LinhaDiario&, const LinhaStaging& r) {
        return "DOMICILIOBANCARIO(2): DOMICILIO BANCÁRIO >= " + campos(r) + " COM SALDO FINAL DE " + Valor(r.saldoFinal) +
               " INVERTIDO EM RELAÇÃO A SUA NATUREZA!";
    };
    d.linhaDiferenca = [campos](const LinhaDiario&, const LinhaStaging& r, const std::string& a) {
        return "DOMICILIOBANCARIO(2): SALDO DO XML ANTERIOR (" + a + ") DIFERENTE DO SALDO DO DIÁRIO (" +
               Valor(r.saldoInicial) + ") PARA O DOMICILIO BANCÁRIO >= " + campos(r) + "!";
    };
    d.linhaNaoEncontrado = [campos](const LinhaDiario&, const LinhaStaging& r) {
        return "DOMICILIOBANCARIO(2): DOMICILIO BANCÁRIO >= " + campos(r) + " COM SALDO DE " + Valor(r.saldoInicial) +
               " E NÃO ENCONTRANDO NO XML ANTERIOR!";
    };
    d.escreve = [](TGeradorContasCorrentes& g, const LinhaStaging& r) {
        cc::ItemDomicilioBancario v;
        v.entidade = r.entidadeMurave;
        v.banco = r.Texto(0);
        v.agencia = r.Texto(1);
        v.dvAgencia = shell::Trim(r.Texto(2));
        v.contaCorrente = r.Texto(3);
        v.dvContaCorrente = shell::Trim(r.Texto(4));
        v.fonteRecursos = r.Texto(5);
        v.codigoAplicacao = r.Texto(6);
        v.contaContabil = r.contaContabil;
        v.movimento = Movimento(r);
        cc::EscreveItem(*g.Contexto()->ItemContasCorrentes, v);
        g.M().MarcaObrigaEmenda(r.contaContabil, r.Texto(6), r.saldoFinal.ToDouble());
    };
    d.listagem = {{"CONDIA_TCE.BANCO", "BANCO", "**Campo Código do Banco (BANCO) não pode ser vazio"},
                  {"CONDIA_TCE.AGENCIA", "AGENCIA", "**Campo Código da Agência (AGENCIA) não pode ser vazio"},
                  {"CONDIA_TCE.CONTA_XML", "CONTA_XML", "**Campo Conta Corrente (CONTA_XML) não pode ser vazio"},
                  {"CONDIA_TCE.BALCO", "BALCO", "**Campo Código do Plano de Contas (BALCO) não pode ser vazio"},
                  {"CONDIA_TCE.UG", "UG", "**Campo Unidade Gestora (UG) não pode ser vazio"}};
    d.legenda = LegendaLonga;
    d.solucaoFinal = "SOLUÇÃO: ENTRE NO MÓDULO DIÁRIO RAZÃO, CLIQUE NO MENU \"LANÇAMENTO FINAL > VERIFICAÇÃO E AJUSTE DE "
                     "SALDOS <DOMICILIO BANCARIO>\" E EFETUE OS DEVIDOS ACERTOS";
    d.solucaoRotina = "SOLUÇÃO: ENTRE NO MÓDULO DIÁRIO RAZÃO, CLIQUE NO MENU \"LANÇAMENTO ROTINA > VERIFICAÇÃO E AJUSTE DE "
                      "SALDOS <DOMICILIO BANCARIO>\" E EFETUE OS DEVIDOS ACERTOS";
    return d;
}

const std::map<int, DescritorTipo>& Descritores() {
    static const std::map<int, DescritorTipo> d{{1, Tipo1()}, {2, Tipo2()}};
    return d;
}

}  // namespace

const DescritorTipo* DescritorDoTipo(int numero) {
    auto it = Descritores().find(numero);
    return it == Descritores().end() ? nullptr : &it->second;
}

}  // namespace qvor::monthly::contacorrente
