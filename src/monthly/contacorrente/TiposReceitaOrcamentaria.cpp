// The revenue current accounts: revenue to collect (5) and the budget revenue forecast (6). Each has two
// forms, chosen by a client switch: with the application code in the key, or without it.
#include "monthly/contacorrente/TiposOrcamentarios.h"

#include "shell/RotinasGerais.h"

namespace qvor::monthly::contacorrente {

namespace {

std::string T(const Texto& t) { return t ? shell::Trim(*t) : std::string(); }

// Group and detail of the application code, "000" when the diary has none.
const ColunaDiario kGrupo{"COALESCE(CONDIA_TCE.VINGRUPO, '000')", "VINGRUPO", nullptr};
const ColunaDiario kDetalhe{"COALESCE(CONDIA_TCE.VINCODIGO_DET, '000')", "VINCODIGO", nullptr};
const ColunaDiario kFonte{"CONDIA_TCE.FONGRUPO", "FONGRUPO", nullptr};
const ColunaDiario kReceita{"SUBSTRING(CONDIA_TCE.CODRE FROM 1 FOR 10)", "CODRE", nullptr};

// Listing lines of the two application-code parts: shown when blank, never selecting a line.
const ColunaDiario kListaGrupo{"CONDIA_TCE.VINGRUPO", "VINGRUPO",
                               "**Campo Grupo do Código de Aplicação (VINGRUPO) não pode ser vazio", true};
const ColunaDiario kListaDetalhe{"CONDIA_TCE.VINCODIGO_DET", "VINCODIGO",
                                 "**Campo Desdobro do Código de Aplicação (VINCODIGO) não pode ser vazio", true};
const ColunaDiario kListaConta{"CONDIA_TCE.BALCO", "BALCO", "**Campo Código do Plano de Contas (BALCO) não pode ser vazio"};
const ColunaDiario kListaUg{"CONDIA_TCE.UG", "UG", "**Campo Unidade Gestora (UG) não pode ser vazio"};

// ---- (5) ReceitaArrecadar ----
DescritorTipo ReceitaArrecadar(bool comCodigo) {
    DescritorTipo d;
    d.numero = 5;
    d.tabela = "ZMV_CCR_ARRECRECEITA";
    d.rotuloArquivo = "(5)ReceitaArrecadar";
    d.rotuloErro = "(5)RECEITAARRECADAR";
    d.continuaAposMes = true;
    if (comCodigo) {
        d.colunas = {kFonte, kGrupo, kDetalhe, kReceita};
        d.colunasStaging = {"CLASSIFICACAO", "FONTERECURSOS", "CODIGOAPLICACAO"};
    } else {
        d.colunas = {kFonte, kReceita};
        d.colunasStaging = {"CLASSIFICACAO", "FONTERECURSOS"};
    }
    const size_t receita = comCodigo ? 3 : 1;
    d.derivaChaves = [comCodigo, receita](TGeradorContasCorrentes& g, const LinhaDiario& l, LinhaStaging& r) {
        bool ok = true;
        r.chaves.assign(comCodigo ? 3 : 2, std::string());
        // the revenue code as read: blanks included, it is looked up and reported as the diary holds it
        const std::string codigo = l.chaves[receita].value_or("");
        if (shell::Trim(codigo).empty()) {
            ok = false;
        } else if (!g.M().DEVOLVE_CODRE(codigo)) {
            g.M().adicionaLinhaMemo("(5)RECEITAARRECADAR - ERRO: FICHA DA RECEITA - CODIGO DE RECEITA " + codigo +
                                    " INVÁLIDO PARA MURAVE");
            g.Contexto()->ErroTipo = true;
        }
        r.chaves[0] = l.chaves[receita].value_or("");
        if (T(l.chaves[0]).empty())
            ok = false;
        else
            r.chaves[1] = shell::CompletaZerosEsquerda(2, *l.chaves[0]);
        if (comCodigo)
            r.chaves[2] = CodigoAplicacaoOrcamentario(g, l.chaves[1], l.chaves[2], "(5)RECEITAARRECADAR - ERRO: ");
        return ok;
    };
    auto receitaTexto = [comCodigo](const LinhaStaging& r) {
        std::string s = "CLASSIFICAÇÃO: " + r.Texto(0) + ", FONTE DE RECURSO: " + r.Texto(1) + ", ";
        if (comCodigo) s += "CODIGO DE APLICAÇÃO: " + r.Texto(2) + ", ";
        return s + "CONTA CONTABIL: " + r.contaContabil + ", ENTIDADE QVOR: " + std::to_string(r.entidadeQvor);
    };
    d.linhaInvertido = [receitaTexto](const LinhaDiario&, const LinhaStaging& r) {
        return "RECEITAARRECADAR(5): RECEITA >=  " + receitaTexto(r) + " COM SALDO FINAL DE " + Valor(r.saldoFinal) +
               " INVERTIDO EM RELAÇÃO A SUA NATUREZA!";
    };
    d.linhaDiferenca = [receitaTexto](const LinhaDiario&, const LinhaStaging& r, const std::string& a) {
        return "RECEITAARRECADAR(5): SALDO DO XML ANTERIOR (" + a + ") DIFERENTE DO SALDO DO DIÁRIO (" +
               Valor(r.saldoInicial) + ") PARA A RECEITA >= " + receitaTexto(r) + "!";
    };
    d.linhaNaoEncontrado = [receitaTexto](const LinhaDiario&, const LinhaStaging& r) {
        return "RECEITAARRECADAR(5): RECEITA >=  " + receitaTexto(r) + " COM SALDO DE " + Valor(r.saldoInicial) +
               " E NÃO ENCONTRANDO NO XML ANTERIOR!";
    };
    d.escreve = [comCodigo](TGeradorContasCorrentes& g, const LinhaStaging& r) {
        cc::ItemReceitaArrecadar v;
        v.entidade = r.entidadeMurave;
        v.classificacaoEconomicaReceita = r.Texto(0);
        v.fonteRecursos = r.Texto(1);
        const std::string codigo = comCodigo ? r.Texto(2) : std::string();
        v.codigoAplicacao = codigo;  // left out when blank, else as staged
        v.contaContabil = r.contaContabil;
        v.movimento = MovimentoDaLinha(r);
        cc::EscreveItem(*g.Contexto()->ItemContasCorrentes, v);
        g.M().MarcaObrigaEmenda(r.contaContabil, codigo, r.saldoFinal.ToDouble());
    };
    d.listagem = {{"CONDIA_TCE.CODRE", "CODRE", "**Campo Código da Receita (CODRE) não pode ser vazio"},
                  {"CONDIA_TCE.FONGRUPO", "FONGRUPO", "**Campo Fonte de Recurso (FONGRUPO) não pode ser vazio"}};
    if (comCodigo) d.listagem.insert(d.listagem.end(), {kListaGrupo, kListaDetalhe});
    d.listagem.insert(d.listagem.end(), {kListaConta, kListaUg});
    d.legenda = LegendaLancamento;
    d.linhaDetalhe = [comCodigo](const std::string& ug, const std::string& conta, const Chave& k,
                                 const std::string& saldo) {
        std::string s = "CONTA CORRENTE: UG: " + ug + "; CONTA CONTÁBIL: " + conta + "; FONTE: " + k[0].value_or("");
        if (comCodigo) s += "; VINCULO: " + k[1].value_or("") + "." + k[2].value_or("");
        return s + "; RECEITA: " + k[comCodigo ? 3 : 1].value_or("") + " == SALDO: " + saldo;
    };
    return d;
}

// ---- (6) PrevisaoReceitaOrcamentaria ----
DescritorTipo PrevisaoReceitaOrcamentaria(bool comCodigo) {
    DescritorTipo d;
    d.numero = 6;
    d.tabela = "ZMV_CCR_PREVRECORC";
    d.rotuloArquivo = "(6)PrevisãoReceitaOrçamentária";
    d.rotuloErro = "(6)PREVISAORECEITAORCAMENTARIA";
    d.continuaAposMes = true;
    const ColunaDiario mes{"CONDIA_TCE.MES", "MES", nullptr};
    if (comCodigo) {
        d.colunas = {kFonte, kGrupo, kDetalhe, mes, kReceita};
        d.colunasStaging = {"CLASSIFICACAO", "FONTERECURSOS", "CODIGOAPLICACAO", "MESPREV"};
    } else {
        d.colunas = {kFonte, mes, kReceita};
        d.colunasStaging = {"CLASSIFICACAO", "FONTERECURSOS", "MESPREV"};
    }
    const size_t iMes = comCodigo ? 3 : 1, iReceita = comCodigo ? 4 : 2, sMes = comCodigo ? 3 : 2;
    d.derivaChaves = [=](TGeradorContasCorrentes& g, const LinhaDiario& l, LinhaStaging& r) {
        bool ok = true;
        r.chaves.assign(comCodigo ? 4 : 3, std::string());
        // the revenue code as read: blanks included, it is looked up and reported as the diary holds it
        const std::string codigo = l.chaves[iReceita].value_or("");
        if (shell::Trim(codigo).empty()) ok = false;
        // the list is asked about an empty code as well
        if (!g.M().DEVOLVE_CODRE(codigo)) {
            g.M().adicionaLinhaMemo("(6)PREVISAORECEITAORCAMENTARIA - ERRO: FICHA DA RECEITA- CODIGO DE RECEITA " +
                                    codigo + " INVÁLIDO PARA MURAVE");
            g.Contexto()->ErroTipo = true;
        }
        r.chaves[0] = l.chaves[iReceita].value_or("");
        if (T(l.chaves[0]).empty())
            ok = false;
        else
            r.chaves[1] = shell::CompletaZerosEsquerda(2, *l.chaves[0]);
        if (comCodigo)
            r.chaves[2] = CodigoAplicacaoOrcamentario(g, l.chaves[1], l.chaves[2], "(6)PREVISAORECEITAORCAMENTARIA - ERRO: ");
        const std::string mesPrevisto = T(l.chaves[iMes]);
        if (mesPrevisto.empty()) {
            ok = false;
            r.chaves[sMes] = Texto();
        } else {
            r.chaves[sMes] = std::to_string(shell::StrToInt(mesPrevisto));
        }
        return ok;
    };
    auto receitaTexto = [comCodigo](const LinhaStaging& r) {
        std::string s = "CLASSIFICAÇÃO: " + r.Texto(0) + ", FONTE DE RECURSO: " + r.Texto(1) + ", ";
        if (comCodigo) s += "CODIGO DE APLICAÇÃO: " + r.Texto(2) + ", ";
        return s + "CONTA CONTABIL: " + r.contaContabil + ", ENTIDADE QVOR: " + std::to_string(r.entidadeQvor);
    };
    d.linhaInvertido = [receitaTexto](const LinhaDiario&, const LinhaStaging& r) {
        return "PREVISÃORECEITAORÇAMENTÁRIA(6): RECEITA >= " + receitaTexto(r) + " COM SALDO FINAL DE " +
               Valor(r.saldoFinal) + " INVERTIDO EM RELAÇÃO A SUA NATUREZA!";
    };
    d.linhaDiferenca = [receitaTexto](const LinhaDiario&, const LinhaStaging& r, const std::string& a) {
        return "PREVISÃORECEITAORÇAMENTÁRIA(6): SALDO DO XML ANTERIOR (" + a + ") DIFERENTE DO SALDO DO DIÁRIO (" +
               Valor(r.saldoInicial) + ") PARA A RECEITA >= " + receitaTexto(r) + "!";
    };
    d.linhaNaoEncontrado = [receitaTexto](const LinhaDiario&, const LinhaStaging& r) {
        return "PREVISÃORECEITAORÇAMENTÁRIA(6): RECEITA >= " + receitaTexto(r) + " COM SALDO DE " +
               Valor(r.saldoInicial) + " E NÃO ENCONTRANDO NO XML ANTERIOR!";
    };
    d.escreve = [comCodigo, sMes](TGeradorContasCorrentes& g, const LinhaStaging& r) {
        cc::ItemPrevisaoReceitaOrcamentaria v;
        v.entidade = r.entidadeMurave;
        v.classificacaoEconomicaReceita = r.Texto(0);
        v.fonteRecursos = r.Texto(1);
        const std::string codigo = comCodigo ? r.Texto(2) : std::string();
        v.codigoAplicacao = codigo;  // left out when blank, else as staged
        v.mes = shell::StrToInt(r.Texto(sMes).empty() ? "0" : r.Texto(sMes));
        v.contaContabil = r.contaContabil;
        v.movimento = MovimentoDaLinha(r);
        cc::EscreveItem(*g.Contexto()->ItemContasCorrentes, v);
        g.M().MarcaObrigaEmenda(r.contaContabil, codigo, r.saldoFinal.ToDouble());
    };
    d.listagem = {{"CONDIA_TCE.CODRE", "CODRE", "**Campo Código da Receita (CODRE) não pode ser vazio"},
                  {"CONDIA_TCE.FONGRUPO", "FONGRUPO", "**Campo Fonte de Recurso (FONGRUPO) não pode ser vazio"}};
    if (comCodigo) d.listagem.insert(d.listagem.end(), {kListaGrupo, kListaDetalhe});
    d.listagem.push_back({"CONDIA_TCE.MES", "MES", "**Campo Mês da Previsão de Receita (MES) não pode ser vazio"});
    d.listagem.insert(d.listagem.end(), {kListaConta, kListaUg});
    d.legenda = LegendaLancamento;
    d.linhaDetalhe = [=](const std::string& ug, const std::string& conta, const Chave& k, const std::string& saldo) {
        std::string s = "CONTA CORRENTE: UG: " + ug + "; CONTA CONTÁBIL: " + conta + "; FONTE: " + k[0].value_or("");
        if (comCodigo) s += "; VINCULO: " + k[1].value_or("") + "." + k[2].value_or("");
        return s + "; MÊS: " + k[iMes].value_or("") + "; RECEITA: " + k[iReceita].value_or("") + " == SALDO: " + saldo;
    };
    return d;
}

}  // namespace

std::string CodigoAplicacaoOrcamentario(TGeradorContasCorrentes& g, const Texto& grupo, const Texto& detalhe,
                                        const std::string& prefixo) {
    const std::string junto = T(grupo) + T(detalhe);
    if (junto == "999999" || junto == "000000") return std::string();
    const std::string vg = grupo.value_or("");
    if (!g.M().VERIFICA_CODIGO_APLICACAO(vg, prefixo)) g.Contexto()->ErroTipo = true;
    if (!g.M().VERIFICA_DESDOBRO_CODIGO_APLICACAO(vg, detalhe.value_or(""), prefixo)) g.Contexto()->ErroTipo = true;
    return vg == "001" ? std::string("1100000") : vg + T(detalhe);
}

DescritorTipo TipoReceitaArrecadar() {
    DescritorTipo d = ReceitaArrecadar(true);
    d.forma = [](const ContasCorrentesContexto& ctx) -> const DescritorTipo* {
        static const DescritorTipo semCodigo = ReceitaArrecadar(false);
        return ctx.VINC_MURAVE ? nullptr : &semCodigo;
    };
    return d;
}

DescritorTipo TipoPrevisaoReceitaOrcamentaria() {
    DescritorTipo d = PrevisaoReceitaOrcamentaria(true);
    d.forma = [](const ContasCorrentesContexto& ctx) -> const DescritorTipo* {
        static const DescritorTipo semCodigo = PrevisaoReceitaOrcamentaria(false);
        return ctx.VINC_PREVRECORC_MURAVE ? nullptr : &semCodigo;
    };
    return d;
}

}  // namespace qvor::monthly::contacorrente
