// The revenue current accounts: revenue to collect (5) and the budget revenue forecast (6). Each has two
// forms, chosen by a client switch: with the application code in the key, or without it.
#include "monthly/contacorrente/TiposOrcamentarios.h"

#include "monthly/contacorrente/PecasDescritores.h"
#include "shell/RotinasGerais.h"

namespace qvor::monthly::contacorrente {

namespace {

std::string T(const Texto& t) { return t ? shell::Trim(*t) : std::string(); }

// Group and detail of the application code, "000" when the diary has none.
const ColunaDiario kGrupo{"COALESCE(CONDIA_TCE.VINGRUPO, '000')", "VINGRUPO", nullptr};
const ColunaDiario kDetalhe{"COALESCE(CONDIA_TCE.VINCODIGO_DET, '000')", "VINCODIGO", nullptr};
const ColunaDiario kFonte{"CONDIA_TCE.FONGRUPO", "FONGRUPO", nullptr};
const ColunaDiario kReceita{"SUBSTRING(CONDIA_TCE.CODRE FROM 1 FOR 10)", "CODRE", nullptr};

// The source with two digits (blank: an empty key) and, with the switch, the application code from the
// diary's keys 0 to 2 to the staged keys 1 and 2. False on an empty key.
bool FonteECodigo(TGeradorContasCorrentes& g, const LinhaDiario& l, LinhaStaging& r, bool comCodigo,
                  const std::string& erro) {
    const bool ok = orgaos::ChaveFonte(l.chaves[0], r.chaves[1]);
    if (comCodigo) r.chaves[2] = CodigoAplicacaoOrcamentario(g, l.chaves[1], l.chaves[2], erro);
    return ok;
}

// The revenue of the findings.
std::string TextoReceita(const LinhaStaging& r, bool comCodigo) {
    std::string s = "CLASSIFICAÇÃO: " + r.Texto(0) + ", FONTE DE RECURSO: " + r.Texto(1) + ", ";
    if (comCodigo) s += "CODIGO DE APLICAÇÃO: " + r.Texto(2) + ", ";
    return s + "CONTA CONTABIL: " + r.contaContabil + ", ENTIDADE QVOR: " + std::to_string(r.entidadeQvor);
}

// The listing lines of the revenue, the source and, with the switch, the application code's parts (shown
// only when blank).
std::vector<ColunaDiario> ListagemReceita(bool comCodigo) {
    std::vector<ColunaDiario> l{{"CONDIA_TCE.CODRE", "CODRE", "**Campo Código da Receita (CODRE) não pode ser vazio"},
                                pecas::kListagemFonte};
    if (comCodigo)
        l.insert(l.end(), {pecas::SoMensagem(pecas::kListagemGrupo), pecas::SoMensagem(pecas::kListagemDesdobro)});
    return l;
}

// The detail line up to the source and, with the switch, the application code.
std::string DetalheReceita(const std::string& ug, const std::string& conta, const Chave& k, bool comCodigo) {
    std::string s = "CONTA CORRENTE: UG: " + ug + "; CONTA CONTÁBIL: " + conta + "; FONTE: " + k[0].value_or("");
    if (comCodigo) s += "; VINCULO: " + k[1].value_or("") + "." + k[2].value_or("");
    return s;
}

// The revenue item of both types from its staged row (the classification, the source and, with the switch,
// the application code, left out when blank), written with its code marked for the amendment check.
template <class Item>
void EscreveReceita(TGeradorContasCorrentes& g, const LinhaStaging& r, bool comCodigo, Item& v) {
    v.entidade = r.entidadeMurave;
    v.classificacaoEconomicaReceita = r.Texto(0);
    v.fonteRecursos = r.Texto(1);
    const std::string codigo = comCodigo ? r.Texto(2) : std::string();
    v.codigoAplicacao = codigo;
    pecas::EscreveComEmenda(g, r, v, codigo);
}

// ---- (5) ReceitaArrecadar ----
DescritorTipo ReceitaArrecadar(bool comCodigo) {
    DescritorTipo d;
    pecas::Identifica(d, 5, "ZMV_CCR_ARRECRECEITA", "(5)ReceitaArrecadar", "(5)RECEITAARRECADAR");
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
        // the revenue code as read: blanks included, it is looked up and reported as the diary holds it (the list is
        // asked about an empty code as well)
        const std::string codigo = l.chaves[receita].value_or("");
        if (shell::Trim(codigo).empty()) ok = false;
        if (!g.M().DEVOLVE_CODRE(codigo)) {
            g.M().adicionaLinhaMemo("(5)RECEITAARRECADAR - ERRO: FICHA DA RECEITA - CODIGO DE RECEITA " + codigo +
                                    " INVÁLIDO PARA MURAVE");
            g.Contexto()->ErroTipo = true;
        }
        r.chaves[0] = l.chaves[receita].value_or("");
        if (!FonteECodigo(g, l, r, comCodigo, "(5)RECEITAARRECADAR - ERRO: ")) ok = false;
        return ok;
    };
    pecas::Mensagens(d, "RECEITAARRECADAR(5): ", "RECEITA >=  ", "PARA A RECEITA >= ",
                     [comCodigo](const LinhaStaging& r) { return TextoReceita(r, comCodigo); });
    d.escreve = [comCodigo](TGeradorContasCorrentes& g, const LinhaStaging& r) {
        cc::ItemReceitaArrecadar v;
        EscreveReceita(g, r, comCodigo, v);
    };
    d.listagem = ListagemReceita(comCodigo);
    d.listagem.insert(d.listagem.end(), {pecas::kListagemBalco, pecas::kListagemUg});
    d.legenda = LegendaLancamento;
    d.linhaDetalhe = [comCodigo](const std::string& ug, const std::string& conta, const Chave& k,
                                 const std::string& saldo) {
        return DetalheReceita(ug, conta, k, comCodigo) + "; RECEITA: " + k[comCodigo ? 3 : 1].value_or("") +
               " == SALDO: " + saldo;
    };
    return d;
}

// ---- (6) PrevisaoReceitaOrcamentaria ----
DescritorTipo PrevisaoReceitaOrcamentaria(bool comCodigo) {
    DescritorTipo d;
    pecas::Identifica(d, 6, "ZMV_CCR_PREVRECORC", "(6)PrevisãoReceitaOrçamentária", "(6)PREVISAORECEITAORCAMENTARIA");
    d.continuaAposMes = true;
    const ColunaDiario mes{"CONDIA_TCE.MES", "MES", nullptr};
    if (comCodigo) {
        d.colunas = {kFonte, kGrupo, kDetalhe, mes, kReceita};
        d.colunasStaging = {"CLASSIFICACAO", "FONTERECURSOS", "CODIGOAPLICACAO", "MESPREV"};
        // the rows follow the account, the entity, the source and the forecast month before the code (positions in
        // the select list: BALCO, UG, FONGRUPO, MES)
        d.ordem = {"1", "2", "3", "6"};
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
        if (!FonteECodigo(g, l, r, comCodigo, "(6)PREVISAORECEITAORCAMENTARIA - ERRO: ")) ok = false;
        const std::string mesPrevisto = T(l.chaves[iMes]);
        if (mesPrevisto.empty()) {
            ok = false;
            r.chaves[sMes] = Texto();
        } else {
            r.chaves[sMes] = std::to_string(shell::StrToInt(mesPrevisto));
        }
        return ok;
    };
    pecas::Mensagens(d, "PREVISÃORECEITAORÇAMENTÁRIA(6): ", "RECEITA >= ", "PARA A RECEITA >= ",
                     [comCodigo](const LinhaStaging& r) { return TextoReceita(r, comCodigo); });
    d.escreve = [comCodigo, sMes](TGeradorContasCorrentes& g, const LinhaStaging& r) {
        cc::ItemPrevisaoReceitaOrcamentaria v;
        v.mes = shell::StrToInt(r.Texto(sMes).empty() ? "0" : r.Texto(sMes));
        EscreveReceita(g, r, comCodigo, v);
    };
    d.listagem = ListagemReceita(comCodigo);
    d.listagem.insert(d.listagem.end(),
                      {{"CONDIA_TCE.MES", "MES", "**Campo Mês da Previsão de Receita (MES) não pode ser vazio"},
                       pecas::kListagemBalco, pecas::kListagemUg});
    d.legenda = LegendaLancamento;
    d.linhaDetalhe = [=](const std::string& ug, const std::string& conta, const Chave& k, const std::string& saldo) {
        return DetalheReceita(ug, conta, k, comCodigo) + "; MÊS: " + k[iMes].value_or("") + "; RECEITA: " + k[iReceita].value_or("") + " == SALDO: " + saldo;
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
    return pecas::DuasFormas<ReceitaArrecadar, &ContasCorrentesContexto::VINC_MURAVE>();
}

DescritorTipo TipoPrevisaoReceitaOrcamentaria() {
    return pecas::DuasFormas<PrevisaoReceitaOrcamentaria, &ContasCorrentesContexto::VINC_PREVRECORC_MURAVE>();
}

}  // namespace qvor::monthly::contacorrente
