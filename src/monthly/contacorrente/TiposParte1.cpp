// The descriptors of the current-account types built on the engine.
#include <map>

#include "DataModules/tdm/BaseDados.h"
#include "platform/db/Query.h"

#include "monthly/contacorrente/ContasCorrentes.h"
#include "monthly/contacorrente/PecasDescritores.h"
#include "monthly/contacorrente/TiposClassificacao.h"
#include "monthly/contacorrente/TiposCredor.h"
#include "monthly/contacorrente/TiposEmpenho.h"
#include "monthly/contacorrente/TiposOrcamentarios.h"
#include "monthly/contacorrente/TiposOrgaosEmpenhos.h"
#include "monthly/contacorrente/TiposTransferencias.h"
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

// The short caption of the entry kind as an SQL expression, so that the listing can sort by it.
std::string LegendaCurtaSql() {
    std::string e = "CASE CONDIA_TCE.IE";
    for (int ie : {1, 2, 4, 10, 32, 33, 34}) e += " WHEN " + std::to_string(ie) + " THEN '" + LegendaCurta(ie) + "'";
    return e + " ELSE '' END";
}

cc::ValoresMovimento Movimento(const LinhaStaging& r) {
    return {Valor(r.saldoInicial), r.natInicial, Valor(r.movimentoCredito), Valor(r.movimentoDebito), Valor(r.saldoFinal),
            r.natFinal};
}

}  // namespace

// The application code of a row: the checks with the prefix, then "1100000" for group "001", otherwise the
// group followed by the trimmed detail; empty (an empty key) when both are blank.
bool CodigoAplicacao(TGeradorContasCorrentes& g, const Texto& grupo, const Texto& detalhe, const std::string& prefixo,
                     Texto& codigo) {
    if ((T(grupo) + T(detalhe)).empty()) {
        codigo = std::string();
        return false;
    }
    const std::string vg = grupo.value_or("");
    if (!g.M().VERIFICA_CODIGO_APLICACAO(vg, prefixo)) g.Contexto()->ErroTipo = true;
    if (!g.M().VERIFICA_DESDOBRO_CODIGO_APLICACAO(vg, detalhe.value_or(""), prefixo)) g.Contexto()->ErroTipo = true;
    codigo = vg == "001" ? std::string("1100000") : vg + T(detalhe);
    return true;
}

namespace {

std::string Ug(const LinhaDiario& l) { return T(l.ug); }

// ---- (1) DisponibilidadeFinanceira ----
DescritorTipo Tipo1() {
    DescritorTipo d;
    pecas::Identifica(d, 1, "ZMV_CCR_DISPONIBILIDADE", "(1)DisponibilidadeFinanceira", "(1)DISPONIBILIDADEFINANCEIRA");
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
        } else {
            const int n = shell::StrToInt(fonte);
            std::string f = std::to_string(n < 0 ? -static_cast<long long>(n) : n);
            if (f.size() < 2) f = "0" + f;
            r.chaves[0] = (n < 0 ? "-" : "") + f;  // a negative source keeps its two digits after the sign ("-05")
        }
        if (!CodigoAplicacao(g, l.chaves[1], l.chaves[2], "(1)DISPONIBILIDADEFINANCEIRA - ERRO: ", r.chaves[1])) ok = false;
        return ok;
    };
    // own wording (the grouping with the entity, "COM SALDO: "), so not the shared finding lines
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
        v.codigoAplicacao = r.Texto(1);  // left out when blank, else as staged
        pecas::EscreveComEmenda(g, r, v, r.Texto(1));
    };
    d.listagem = {pecas::kListagemGrupo,
                  pecas::kListagemDesdobro,
                  pecas::kListagemFonte,
                  pecas::kListagemBalco,
                  pecas::kListagemUg};
    d.legenda = LegendaCurta;
    // control number, event, group, entry-kind caption and history
    d.ordemListagem = "CONDIA_TCE.SEQUENCIA, CONDIA_TCE.EVENTO, CONDIA_TCE.GRUPO, " + LegendaCurtaSql() + ", CONDIA_TCE.DISCRI";
    d.detalhePorEspecific = true;
    d.linhaDetalhe = [](const std::string& ug, const std::string& conta, const Chave& k, const std::string& saldo) {
        return "CONTA CORRENTE: UG: " + ug + "; CONTA CONTABIL: " + conta + "; FONTE: " + k[0].value_or("") +
               "; VINCULO: " + k[1].value_or("") + "." + k[2].value_or("") + " == SALDO: " + saldo;
    };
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
    pecas::Identifica(d, 2, "ZMV_CCR_BANCARIO", "(2)DomicilioBancario", "(2)DOMICILIOBANCARIO");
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
        if (!orgaos::ChaveFonte(l.chaves[5], r.chaves[5])) ok = false;
        if (!CodigoAplicacao(g, l.chaves[6], l.chaves[7], "(2)DOMICILIOBANCARIO - ERRO: ", r.chaves[6])) ok = false;
        return ok;
    };
    auto campos = [](const LinhaStaging& r) {
        return "BANCO: " + r.Texto(0) + ", AGENCIA: " + r.Texto(1) + ", CONTA CORRENTE: " + r.Texto(3) +
               ", FONTE GRUPO: " + r.Texto(5) + ", CÓDIGO DE APLICAÇÃO: " + r.Texto(6) +
               ", CONTA CONTABIL: " + r.contaContabil + ", ENTIDADE QVOR: " + std::to_string(r.entidadeQvor);
    };
    pecas::Mensagens(d, "DOMICILIOBANCARIO(2): ", "DOMICILIO BANCÁRIO >= ", "PARA O DOMICILIO BANCÁRIO >= ", campos);
    d.escreve = [](TGeradorContasCorrentes& g, const LinhaStaging& r) {
        cc::ItemDomicilioBancario v;
        v.entidade = r.entidadeMurave;
        v.banco = r.Texto(0);
        v.agencia = r.Texto(1);
        v.dvAgencia = r.Texto(2);  // as staged; left out when blank
        v.contaCorrente = r.Texto(3);
        v.dvContaCorrente = r.Texto(4);
        v.fonteRecursos = r.Texto(5);
        v.codigoAplicacao = r.Texto(6);
        pecas::EscreveComEmenda(g, r, v, r.Texto(6));
    };
    d.listagem = {{"CONDIA_TCE.BANCO", "BANCO", "**Campo Código do Banco (BANCO) não pode ser vazio"},
                  {"CONDIA_TCE.AGENCIA", "AGENCIA", "**Campo Código da Agência (AGENCIA) não pode ser vazio"},
                  {"CONDIA_TCE.CONTA_XML", "CONTA_XML", "**Campo Conta Corrente (CONTA_XML) não pode ser vazio"},
                  pecas::kListagemBalco,
                  pecas::kListagemUg};
    d.legenda = LegendaLonga;
    d.linhaDetalhe = [](const std::string& ug, const std::string& conta, const Chave& k, const std::string& saldo) {
        auto v = [&](size_t j) { return k[j].value_or(""); };
        return "CONTA CORRENTE: UG: " + ug + "; CONTA CONTÁBIL: " + conta + "; BANCO: " + v(0) + "; AGENCIA: " + v(1) +
               "; DIG. AGENCIA: " + v(2) + "; CONTA: " + v(3) + "; DIG. CONTA: " + v(4) + "; FONTE GRUPO: " + v(5) +
               "; VINCULO GRUPO: " + v(6) + "; VINCULO CODIGO: " + v(7) + " == SALDO: " + saldo;
    };
    d.solucaoFinal = "SOLUÇÃO: ENTRE NO MÓDULO DIÁRIO RAZÃO, CLIQUE NO MENU \"LANÇAMENTO FINAL > VERIFICAÇÃO E AJUSTE DE "
                     "SALDOS <DOMICILIO BANCARIO>\" E EFETUE OS DEVIDOS ACERTOS";
    d.solucaoRotina = "SOLUÇÃO: ENTRE NO MÓDULO DIÁRIO RAZÃO, CLIQUE NO MENU \"LANÇAMENTO ROTINA > VERIFICAÇÃO E AJUSTE DE "
                      "SALDOS <DOMICILIO BANCARIO>\" E EFETUE OS DEVIDOS ACERTOS";
    return d;
}

// ---- (3) CredorFornecedor ----
DescritorTipo Tipo3() {
    DescritorTipo d;
    pecas::Identifica(d, 3, "ZMV_CCR_FORNECEDOR", "(3)Credor/Fornecedor", "(3)CREDORFORNECEDOR");
    d.colunas = {{"CONDIA_TCE.FORN_IDENT", "FORN_IDENT", nullptr}, {"CONDIA_TCE.FORN_TIPO", "FORN_TIPO", nullptr}};
    d.colunasStaging = {"TIPO", "NUMERO"};
    d.continuaAposMes = true;
    d.derivaChaves = [](TGeradorContasCorrentes&, const LinhaDiario& l, LinhaStaging& r) {
        bool ok = true;
        r.chaves.assign(2, std::string());
        const std::string tipo = T(l.chaves[1]);
        if (tipo.empty()) {
            ok = false;
        } else {
            // a type that is not a whole number raises the conversion error, which ends the builder
            std::string t = std::to_string(shell::StrToInt(tipo));
            if (t.size() < 2) t = "0" + t;
            r.chaves[0] = t;
        }
        if (T(l.chaves[0]).empty()) {
            ok = false;
        } else {
            r.chaves[1] = *l.chaves[0];
        }
        return ok;
    };
    auto credor = [](const LinhaStaging& r) {
        return "CREDOR/FORNECEDOR >= NUMERO: " + r.Texto(1) + ", TIPO: " + r.Texto(0) + ", CONTA CONTABIL: " +
               r.contaContabil + ", ENTIDADE QVOR: " + std::to_string(r.entidadeQvor);
    };
    pecas::Mensagens(d, "CREDOR/FORNECEDOR(3): ", "", "PARA O ", credor);
    d.escreve = [](TGeradorContasCorrentes& g, const LinhaStaging& r) {
        cc::ItemCredorFornecedor v;
        v.entidade = r.entidadeMurave;
        v.credor = {r.Texto(0), r.Texto(1)};
        pecas::EscreveDaLinha(g, r, v);
    };
    d.listagem = {{"CONDIA_TCE.FORN_TIPO", "FORN_TIPO", "**Campo Tipo do Fornecedor (FORN_TIPO) não pode ser vazio"},
                  {"CONDIA_TCE.FORN_IDENT", "FORN_IDENT", "**Campo Documento do Fornecedor (FORN_IDENT) não pode ser vazio"},
                  pecas::kListagemBalco,
                  pecas::kListagemUg};
    d.legenda = LegendaLonga;
    d.linhaDetalhe = [](const std::string& ug, const std::string& conta, const Chave& k, const std::string& saldo) {
        return "CONTA CORRENTE: UG: " + ug + "; CONTA CONTÁBIL: " + conta + "; DOCUMENTO: " + k[0].value_or("") +
               "; TIPO DOCUMENTO: " + k[1].value_or("") + " == SALDO: " + saldo;
    };
    d.solucaoFinal = "SOLUÇÃO: ENTRE NO MÓDULO DIÁRIO RAZÃO, CLIQUE NO MENU \"LANÇAMENTO FINAL > VERIFICAÇÃO E AJUSTE DE "
                     "SALDOS <CREDOR/FORNECEDOR>\" E EFETUE OS DEVIDOS ACERTOS";
    d.solucaoRotina = "SOLUÇÃO: ENTRE NO MÓDULO DIÁRIO RAZÃO, CLIQUE NO MENU \"LANÇAMENTO ROTINA > VERIFICAÇÃO E AJUSTE DE "
                      "SALDOS <CREDOR/FORNECEDOR>\" E EFETUE OS DEVIDOS ACERTOS";
    return d;
}

// Revenue codes of the diary written with points or longer than nine characters become the first eight of
// their digits, on the lines up to the period end of the run's entities; the diary lock is lifted, the
// codes changed and the lock put back in one transaction (a failure rolls back all three).
void NormalizaCodigosReceita(TGeradorContasCorrentes& g) {
    auto& m = g.M();
    auto& ctx = *g.Contexto();
    db::Transaction tr(m.Conexao());
    tr.Start();
    std::vector<std::pair<int64_t, std::string>> mudancas;
    {
        db::Query q(&m.Conexao());
        q.SetTransaction(&tr);
        q.SetSQL("SELECT CONDIA_TCE.PK_CONDIA_TCE AS PK, CONDIA_TCE.CODRE AS CODRE FROM CONDIA_TCE JOIN CONPLA_TCE ON "
                 "CONPLA_TCE.DB = CONDIA_TCE.DB AND CONPLA_TCE.BALCO = CONDIA_TCE.BALCO WHERE CONDIA_TCE.DATAE <= :CC_DF"
                 " AND CONPLA_TCE.TAG IN (4, 5, 6, 18, 35)" + m.FiltraDB("CONDIA_TCE", " AND ") +
                 ctx.FiltroEntidade.texto +
                 " AND (CONDIA_TCE.CODRE CONTAINING '.' OR CHAR_LENGTH(CONDIA_TCE.CODRE) >= 10)");
        q.ParamByName("CC_DF").SetDate(ctx.dataFinal);
        for (const auto& [nome, valor] : ctx.FiltroEntidade.parametros) q.ParamByName(nome).SetValue(valor);
        q.SetUniDirectional(true);
        q.Open();
        for (q.First(); !q.Eof(); q.Next())
            mudancas.emplace_back(q.FieldByName("PK").AsInt64(), shell::SoNumeros(q.FieldByName("CODRE").AsString()).substr(0, 8));
    }
    if (mudancas.empty()) return;  // nothing to change: the lock is not touched
    const std::string empresa = shell::Trim(m.ENTIDADE);
    const std::string salva = g.Dm().LiberaTrava("TDO", empresa, m.CONJUNTO, &tr);
    db::Query u(&m.Conexao());
    u.SetTransaction(&tr);
    u.SetSQL("UPDATE CONDIA_TCE SET CODRE = :CODRE WHERE PK_CONDIA_TCE = :PK" + m.FiltraDB("", " AND "));
    for (const auto& [pk, codigo] : mudancas) {
        u.ParamByName("CODRE").SetString(codigo);
        u.ParamByName("PK").SetInteger(pk);
        u.ExecSQL();
    }
    g.Dm().RestauraTrava("TDO", empresa, salva, m.CONJUNTO, &tr);
    tr.Commit();
}

// ---- (4) IdentificadorReceitas ----
DescritorTipo Tipo4() {
    DescritorTipo d;
    pecas::Identifica(d, 4, "ZMV_CCR_IDENTRECEITA", "(4)IdentificadorReceitas", "(4)IDENTIFICADORRECEITAS");
    d.colunas = {{"SUBSTRING(CONDIA_TCE.CODRE FROM 1 FOR 10)", "CODRE", nullptr}};
    d.colunasStaging = {"CLASSIFICACAO"};
    d.continuaAposMes = true;
    d.antes = NormalizaCodigosReceita;
    d.derivaChaves = [](TGeradorContasCorrentes& g, const LinhaDiario& l, LinhaStaging& r) {
        r.chaves.assign(1, std::string());
        // the revenue code as read: blanks included, it is looked up (an empty one too), reported and staged as the
        // diary holds it, and the alert names the account as the diary holds it too
        const std::string codigo = l.chaves[0].value_or("");
        if (!g.M().DEVOLVE_CODRE(codigo) && g.M().Mes() <= 13) {
            g.M().adicionaLinhaMemo("(4)IDENTIFICADORRECEITAS - Alerta Indicativo: Código de Receita " + codigo +
                                    " não pertence ao ementário do Exercício (ver lançamentos da Conta Contábil " +
                                    l.conta + ") ");
            g.M().adicionaLinhaMemo(
                "Solução: Efetue o ajuste transferindo o saldo para uma receita pertencente ao ementário do exercício "
                "(módulo Diário Razão: menu > Lançamento de Rotina > Verificação e Ajustes de Saldos - Identificador de "
                "Receitas/Dívida Ativa) ");
            g.Contexto()->ErroTipo = true;
        }
        r.chaves[0] = codigo;
        return !shell::Trim(codigo).empty();
    };
    auto receita = [](const LinhaStaging& r) {
        return "CLASSIFICAÇÃO: " + r.Texto(0) + ", CONTA CONTABIL: " + r.contaContabil +
               ", ENTIDADE QVOR: " + std::to_string(r.entidadeQvor);
    };
    // own wording ("SALDO FINAL INVERTIDO DE", two spaces after ">="), so not the shared finding lines
    d.linhaInvertido = [receita](const LinhaDiario&, const LinhaStaging& r) {
        return "IDENTIFICADORRECEITAS(4): RECEITA >=  " + receita(r) + " COM SALDO FINAL INVERTIDO DE " +
               Valor(r.saldoFinal) + " EM RELAÇÃO A SUA NATUREZA!";
    };
    d.linhaDiferenca = [receita](const LinhaDiario&, const LinhaStaging& r, const std::string& a) {
        return "IDENTIFICADORRECEITAS(4): SALDO DO XML ANTERIOR (" + a + ") DIFERENTE DO SALDO DO DIÁRIO (" +
               Valor(r.saldoInicial) + ") PARA A RECEITA >= " + receita(r) + "!";
    };
    d.linhaNaoEncontrado = [receita](const LinhaDiario&, const LinhaStaging& r) {
        return "IDENTIFICADORRECEITAS(4): RECEITA >=  " + receita(r) + " COM SALDO DE " + Valor(r.saldoInicial) +
               " E NÃO ENCONTRANDO NO XML ANTERIOR!";
    };
    d.escreve = [](TGeradorContasCorrentes& g, const LinhaStaging& r) {
        cc::ItemIdentificadorReceitas v;
        v.entidade = r.entidadeMurave;
        v.classificacaoEconomicaReceita = r.Texto(0);
        pecas::EscreveDaLinha(g, r, v);
    };
    d.listagem = {{"CONDIA_TCE.CODRE", "CODRE", "**Campo Código da Receita (CODRE) não pode ser vazio"},
                  pecas::kListagemBalco,
                  pecas::kListagemUg};
    d.legenda = LegendaLonga;
    d.linhaDetalhe = [](const std::string& ug, const std::string& conta, const Chave& k, const std::string& saldo) {
        return "CONTA CORRENTE: UG: " + ug + "; CONTA CONTÁBIL: " + conta + "; RECEITA: " + k[0].value_or("") +
               " == SALDO: " + saldo;
    };
    return d;
}

const std::map<int, DescritorTipo>& Descritores() {
    static const std::map<int, DescritorTipo> d{
        {1, Tipo1()}, {2, Tipo2()}, {3, Tipo3()}, {4, Tipo4()},
        {5, TipoReceitaArrecadar()},
        {6, TipoPrevisaoReceitaOrcamentaria()},
        {7, TipoDotacaoOrcamentaria()},
        {8, TipoAlteracaoDotacaoOrcamentaria()},
        {9, TipoEmissaoEmpenho()},
        {10, DescritorEmpenho(10)},
        {11, DescritorEmpenho(11)},
        {12, TipoCronogramaDesembolsoMensal()},
        {14, DescritorEmpenho(14)},
        {15, DescritorEmpenho(15)},
        {16, DescritorEmpenho(16)},
        {17, DescritorEmpenho(17)},
        {18, TipoArrecadacaoDiaria()},
        {19, DescritorAdiantamento(19)},
        {20, DescritorAdiantamento(20)},
        {21, DescritorAdiantamento(21)},
        {22, DescritorConvenio(22)},
        {23, DescritorConvenio(23)},
        {24, DescritorConvenio(24)},
        {25, DescritorContratos()},
        {26, TipoPreEmpenho()},
        {27, TipoDotacaoUtilizada()},
        {28, Tipo28()},
        {29, Tipo29()},
        {30, Tipo30()},
        {31, Tipo31()},
        {32, Tipo32()},
        {33, Tipo33()},
        {34, Tipo34()},
        {35, Tipo35()},
        {36, Tipo36()},
        {37, Tipo37()},
        {38, Tipo38()},
    };
    return d;
}

}  // namespace

const char* LegendaLancamento(int ie) { return LegendaLonga(ie); }
cc::ValoresMovimento MovimentoDaLinha(const LinhaStaging& r) { return Movimento(r); }

const DescritorTipo* DescritorDoTipo(int numero) {
    auto it = Descritores().find(numero);
    return it == Descritores().end() ? nullptr : &it->second;
}

}  // namespace qvor::monthly::contacorrente
