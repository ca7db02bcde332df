// The budget appropriation current accounts: the appropriation (7), its balances by institutional, functional
// and economic classification, source and application code, and its changes (8), each also by date, decree
// and law. Their four forms follow two client switches: the application code on every account, and the
// whole economic category of the diary.
#include <algorithm>
#include <set>

#include "monthly/contacorrente/PecasDescritores.h"
#include "monthly/contacorrente/TiposOrcamentarios.h"
#include "shell/RotinasGerais.h"

namespace qvor::monthly::contacorrente {

namespace {

std::string T(const Texto& t) { return t ? shell::Trim(*t) : std::string(); }

std::string SemPontos(std::string s) {
    s.erase(std::remove(s.begin(), s.end(), '.'), s.end());
    return s;
}

// The appropriation accounts that carry no application code unless the client keeps it on every account.
const std::vector<std::string> kContasSemCodigo{"522110100", "622110000", "622120100", "622129900"};

bool ContaSemCodigo(const std::string& conta) {
    static const std::set<std::string> contas(kContasSemCodigo.begin(), kContasSemCodigo.end());
    return contas.count(shell::Trim(conta)) > 0;
}

// The entity table, then the budget and executing units of the line's location code, for the lines that
// carry no court code.
std::string JuncoesUnidades(bool particionado) {
    return JuncaoEntidade(particionado) +
        " LEFT JOIN TABORGAO ON TABORGAO.DB = CONDIA_TCE.DB AND TABORGAO.PODER = SUBSTRING(CONDIA_TCE.CODLO FROM 1 FOR 2)"
        " AND TABORGAO.ORGAO = SUBSTRING(CONDIA_TCE.CODLO FROM 3 FOR 2)"
        " LEFT JOIN TABUNIDADE ON TABUNIDADE.DB = CONDIA_TCE.DB AND TABUNIDADE.PODER = SUBSTRING(CONDIA_TCE.CODLO FROM 1 FOR 2)"
        " AND TABUNIDADE.ORGAO = SUBSTRING(CONDIA_TCE.CODLO FROM 3 FOR 2)"
        " AND TABUNIDADE.UNIDADE = SUBSTRING(CONDIA_TCE.CODLO FROM 5 FOR 2)";
}
const char* kUo = "COALESCE(CAST(CONDIA_TCE.UO AS VARCHAR(20)), TABORGAO.CODMURAVE)";
const char* kUe = "COALESCE(CAST(CONDIA_TCE.UE AS VARCHAR(20)), TABUNIDADE.CODMURAVE)";

// Key columns of the diary, in order (BALCO and UG come first from the engine); (8) goes on after cFonte.
enum { cOrgao, cUo, cUe, cFuncao, cSubFuncao, cPrograma, cProjAtiv, cCatec, cFonte, cGrupo, cDetalhe };
// Staged key columns, in order; (8) goes on after sCodigo.
enum { sOrgao, sUo, sUe, sFuncao, sSubFuncao, sPrograma, sAcao, sClassificacao, sFonte, sCodigo, sQuantas };

// The keys both types derive alike: the court codes (a missing one is logged after `erro`), the functional
// classification as read and the source with two digits; an empty one makes the key empty.
bool ChavesDotacao(TGeradorContasCorrentes& g, const LinhaDiario& l, LinhaStaging& r, const std::string& erro) {
    bool ok = pecas::CodigosTribunal(g, l, r, erro, {cOrgao, sOrgao}, {cUo, sUo}, {cUe, sUe});
    // the functional classification: an empty part has no line of its own
    const std::pair<int, int> funcional[] = {
        {cFuncao, sFuncao}, {cSubFuncao, sSubFuncao}, {cPrograma, sPrograma}, {cProjAtiv, sAcao}};
    for (const auto& [de, para] : funcional) {
        r.chaves[para] = l.chaves[de].value_or("");
        if (T(l.chaves[de]).empty()) ok = false;
    }
    if (!orgaos::ChaveFonte(l.chaves[cFonte], r.chaves[sFonte])) ok = false;
    return ok;
}

// The budget entity, functional classification, source and application code of the item; the item is
// written and its code marked for the amendment check.
template <class Item>
void EscreveDotacao(TGeradorContasCorrentes& g, const LinhaStaging& r, Item& v) {
    auto inteiro = [&](size_t k) { return r.Texto(k).empty() ? 0 : shell::StrToInt(r.Texto(k)); };
    v.entidadeOrcamentaria = {inteiro(sOrgao), inteiro(sUo), inteiro(sUe)};
    v.funcional = {r.Texto(sFuncao), r.Texto(sSubFuncao), r.Texto(sPrograma), r.Texto(sAcao)};
    v.classificacaoEconomicaDespesa = r.Texto(sClassificacao);
    v.fonteRecursos = r.Texto(sFonte);
    v.codigoAplicacao = r.Texto(sCodigo);  // left out when blank or zeros, else as staged
    pecas::EscreveComEmenda(g, r, v, r.Texto(sCodigo));
}

// The listing lines both types open with: the source, the application code's group and split when the
// client keeps the code on every account (shown only when blank), then the budget classification.
std::vector<ColunaDiario> ListagemDotacao(bool comCodigo) {
    std::vector<ColunaDiario> l{pecas::kListagemFonte};
    if (comCodigo) l.insert(l.end(), {pecas::SoMensagem(pecas::kListagemGrupo), pecas::SoMensagem(pecas::kListagemDesdobro)});
    for (const auto& c : ListagemClassificacao(kUo, kUe)) l.push_back(c);
    return l;
}

// The detail line's entity, account and classification, up to the source.
std::string DetalheDotacao(const std::string& ug, const std::string& conta, const Chave& k) {
    auto v = [&](size_t j) { return k[j].value_or(""); };
    return "CONTA CORRENTE: UG: " + ug + "; CONTA CONTÁBIL: " + conta + "; ORGAO: " + v(cOrgao) + "; UO: " + v(cUo) +
           "; UE: " + v(cUe) + "; FUNÇÃO: " + v(cFuncao) + "; SUBFUNÇÃO: " + v(cSubFuncao) + "; PROGRAMA: " +
           v(cPrograma) + "; PROJATIV: " + v(cProjAtiv) + "; CATEC: " + v(cCatec) + "; FONTE: " + v(cFonte);
}

// The list of the accounts without code as bound values, one per account.
std::string ListaSemCodigo() {
    std::string s;
    for (size_t j = 0; j < kContasSemCodigo.size(); ++j) s += (j ? ", :CC_SC" : ":CC_SC") + std::to_string(j);
    return s;
}

DescritorTipo DotacaoOrcamentaria(bool comCodigo, bool conversao) {
    DescritorTipo d;
    pecas::Identifica(d, 7, "ZMV_CCR_DOTACAOORC", "(7)DotaçãoOrçamentária", "(7)DOTACAOORCAMENTÁRIA");
    d.continuaAposMes = true;
    d.continuaAposConsulta = true;
    d.cabecalhoListagem = std::string("ERRO TAG: ") + d.rotuloErro;
    d.juncoes = JuncoesUnidades;
    d.agrupaPorPosicao = true;
    for (size_t j = 0; j < kContasSemCodigo.size(); ++j)
        d.parametros.emplace_back("CC_SC" + std::to_string(j), db::Value(kContasSemCodigo[j]));
    // Without the switch the listed accounts read "000" and "000" for the code.
    static const std::string grupoSemCodigo = "CASE WHEN CONDIA_TCE.BALCO IN (" + ListaSemCodigo() +
                                              ") THEN '000' ELSE COALESCE(CONDIA_TCE.VINGRUPO, '000') END";
    static const std::string detalheSemCodigo =
        "CASE WHEN CONDIA_TCE.BALCO IN (" + ListaSemCodigo() +
        ") THEN '000' ELSE CAST(COALESCE(CONDIA_TCE.VINCODIGO_DET, '000') AS VARCHAR(10)) END";
    d.colunas = ColunasClassificacao(kUo, kUe);
    d.colunas.insert(
        d.colunas.end(),
        {{conversao ? "CONDIA_TCE.CDCATEC" : "SUBSTRING(CONDIA_TCE.CDCATEC FROM 1 FOR 9)", "CATEC", nullptr},
         {"CONDIA_TCE.FONGRUPO", "FONGRUPO", nullptr},
         {comCodigo ? "COALESCE(CONDIA_TCE.VINGRUPO, '000')" : grupoSemCodigo.c_str(), "VINGRUPO", nullptr},
         {comCodigo ? "COALESCE(CONDIA_TCE.VINCODIGO_DET, '000')" : detalheSemCodigo.c_str(), "VINCODIGO", nullptr}});
    d.colunasStaging = {"ORGAO",   "UO",           "UE",           "FUNCAO",         "SUBFUNCAO",
                        "PROGRAMA", "ACAO",        "CLASSIFICACAO", "FONTERECURSOS", "CODIGOAPLICACAO"};
    d.derivaChaves = [conversao](TGeradorContasCorrentes& g, const LinhaDiario& l, LinhaStaging& r) {
        r.chaves.assign(sQuantas, std::string());
        bool ok = ChavesDotacao(g, l, r, "(7)DOTAÇÃOORÇAMENTÁRIA - ERRO: ");
        // the category as read, staged even when blank
        const std::string catec = l.chaves[cCatec].value_or("");
        if (shell::Trim(catec).empty()) ok = false;
        r.chaves[sClassificacao] = conversao ? SemPontos(catec) : SemPontos(catec) + "00";
        r.chaves[sCodigo] = CodigoAplicacaoOrcamentario(g, l.chaves[cGrupo], l.chaves[cDetalhe],
                                                        "(7)DOTAÇÃOORÇAMENTÁRIA - ERRO: ");
        return ok;
    };
    // The appropriation in the findings; a listed account without the switch names neither its
    // classification nor its code.
    auto dotacao = [comCodigo](const LinhaStaging& r) {
        const bool semCodigo = !comCodigo && ContaSemCodigo(r.contaContabil);
        std::string s = "ORGÃO: " + r.Texto(sOrgao) + ", UO: " + r.Texto(sUo) + ", UE: " + r.Texto(sUe) +
                        ", FUNÇÃO: " + r.Texto(sFuncao) + ", SUBFUNÇÃO: " + r.Texto(sSubFuncao) +
                        ", PROGRAMA: " + r.Texto(sPrograma) + ", AÇÃO: " + r.Texto(sAcao);
        if (!semCodigo) s += ", CLASSIFICAÇÃO: " + r.Texto(sClassificacao);
        s += ", FONTE DE RECURSO: " + r.Texto(sFonte) + ", ";
        if (!semCodigo) s += "CODIGO DE APLICAÇÃO: " + r.Texto(sCodigo) + ", ";
        return s + "CONTA CONTABIL: " + r.contaContabil + ", ENTIDADE QVOR: " + std::to_string(r.entidadeQvor);
    };
    pecas::Mensagens(d, "DOTACAOORCAMENTARIA(7): ", "DOTAÇÃO >= ", "PARA A DOTAÇÃO >= ", dotacao);
    d.escreve = [](TGeradorContasCorrentes& g, const LinhaStaging& r) {
        cc::ItemDotacaoOrcamentaria v;
        EscreveDotacao(g, r, v);
    };
    d.listagem = ListagemDotacao(comCodigo);
    d.listagem.insert(d.listagem.end(), {pecas::kListagemBalco, pecas::kListagemUg});
    d.legenda = LegendaLancamento;
    // Without the switch a listed account is searched in the stored months without its code.
    if (!comCodigo)
        d.comparacaoDaConta = [](const std::string& conta, Chave& valores) {
            if (ContaSemCodigo(conta) && valores.size() > sCodigo) valores.erase(valores.begin() + sCodigo);
        };
    // The detail check: with the switch the whole category and the code as read ("000" when null) on every
    // account; without it the category's first 9 characters and no code.
    d.colunasDetalhe = ColunasClassificacao(kUo, kUe);
    d.colunasDetalhe.push_back(
        {comCodigo ? "CONDIA_TCE.CDCATEC" : "SUBSTRING(CONDIA_TCE.CDCATEC FROM 1 FOR 9)", "CATEC", nullptr});
    d.colunasDetalhe.push_back({"CONDIA_TCE.FONGRUPO", "FONGRUPO", nullptr});
    if (comCodigo)
        d.colunasDetalhe.insert(d.colunasDetalhe.end(),
                                {{"COALESCE(CONDIA_TCE.VINGRUPO, '000')", "VINGRUPO", nullptr},
                                 {"COALESCE(CONDIA_TCE.VINCODIGO_DET, '000')", "VINCODIGO", nullptr}});
    d.linhaDetalhe = [comCodigo](const std::string& ug, const std::string& conta, const Chave& k,
                                 const std::string& saldo) {
        std::string s = DetalheDotacao(ug, conta, k);
        if (comCodigo) s += "; VINCULO: " + k[cGrupo].value_or("") + "." + k[cDetalhe].value_or("");
        return s + " == SALDO: " + saldo;
    };
    return d;
}

// ---- (8) AlteracaoDotacaoOrcamentaria ----

// The change accounts that carry no application code unless the client keeps it on every account.
const std::vector<std::string> kAlteracoesSemCodigo{
    "522120100", "522120201", "522120202", "522120203", "522120301", "522120302", "522120303",
    "522130100", "522130200", "522130300", "522130400", "522130500", "522130600", "522130700",
    "522130900", "522190101", "522190109", "522190201", "522190209", "522190400", "522139900"};

bool AlteracaoSemCodigo(const std::string& conta) {
    static const std::set<std::string> contas(kAlteracoesSemCodigo.begin(), kAlteracoesSemCodigo.end());
    return contas.count(shell::Trim(conta)) > 0;
}

// The diary and staged keys of (8) after those it shares with (7).
enum { aCodigo = cFonte + 1, aData, aDecreto, aAnoDecreto, aLei, aAnoLei };
enum { tData = sCodigo + 1, tDecreto, tAnoDecreto, tLei, tAnoLei, tQuantas };

DescritorTipo AlteracaoDotacaoOrcamentaria(bool comCodigo, bool conversao) {
    DescritorTipo d;
    pecas::Identifica(d, 8, "ZMV_CCR_ALTERACAODOTACAO", "(8)AlteraçãoDotaçãoOrçamentária",
                      "(8)ALTERACAODOTACAOORCAMENTARIA");
    d.continuaAposMes = true;
    d.continuaAposConsulta = true;
    d.cabecalhoListagem = std::string("ERRO TAG: ") + d.rotuloErro;
    d.armazenadoSemEntidade = true;
    d.juncoes = JuncoesUnidades;
    d.agrupaPorPosicao = true;
    std::string lista;
    for (size_t j = 0; j < kAlteracoesSemCodigo.size(); ++j) {
        const std::string nome = "CC_AS" + std::to_string(j);
        lista += (j ? ", :" : ":") + nome;
        d.parametros.emplace_back(nome, db::Value(kAlteracoesSemCodigo[j]));
    }
    static const std::string codigoComCodigo =
        "CAST(COALESCE(CONDIA_TCE.VINGRUPO, '000') || COALESCE(CONDIA_TCE.VINCODIGO_DET, '000') AS VARCHAR(13))";
    static const std::string codigoSemCodigo =
        "CASE WHEN CONDIA_TCE.BALCO IN (" + lista + ") THEN CAST('000000' AS VARCHAR(13)) ELSE " + codigoComCodigo + " END";
    d.colunas = ColunasClassificacao(kUo, kUe);
    d.colunas.insert(d.colunas.end(),
                     {{conversao ? "CONDIA_TCE.CDCATEC" : "SUBSTRING(CONDIA_TCE.CDCATEC FROM 1 FOR 9)", "CATEC", nullptr},
                      {"CONDIA_TCE.FONGRUPO", "FONGRUPO", nullptr},
                      {comCodigo ? codigoComCodigo.c_str() : codigoSemCodigo.c_str(), "CODIGOAPLICACAO", nullptr},
                      {"CAST(CONDIA_TCE.DATA_XML AS VARCHAR(10))", "DATA_XML", nullptr},
                      {"CONDIA_TCE.NUMEROATO", "NUMEROATO", nullptr},
                      {"CONDIA_TCE.ATO_ANO", "ATO_ANO", nullptr},
                      {"CONDIA_TCE.LEI_NUMERO", "LEI_NUMERO", nullptr},
                      {"CONDIA_TCE.LEI_ANO", "LEI_ANO", nullptr}});
    d.colunasStaging = {"ORGAO",         "UO",            "UE",           "FUNCAO",     "SUBFUNCAO",
                        "PROGRAMA",      "ACAO",          "CLASSIFICACAO", "FONTERECURSOS", "CODIGOAPLICACAO",
                        "DATAALTERACAO", "DECRETONUM",    "DECRETOANO",   "LEINUMERO",  "LEIANO"};
    d.derivaChaves = [conversao](TGeradorContasCorrentes& g, const LinhaDiario& l, LinhaStaging& r) {
        auto& ctx = *g.Contexto();
        r.chaves.assign(tQuantas, std::string());
        bool ok = ChavesDotacao(g, l, r, "(8)ALTERAÇÃODOTAÇÃOORÇAMENTÁRIA - ERRO: ");
        // the category as read, staged only when not blank
        const std::string catec = l.chaves[cCatec].value_or("");
        if (shell::Trim(catec).empty())
            ok = false;
        else
            r.chaves[sClassificacao] = conversao ? SemPontos(catec) : SemPontos(catec) + "00";
        // the application code: "999999" and "000000" are no code; any other is checked by its group and split
        const std::string codigo = T(l.chaves[aCodigo]);
        if (codigo != "999999" && codigo != "000000") {
            const std::string grupo = codigo.substr(0, 3), desdobro = codigo.size() > 3 ? codigo.substr(3, 3) : "";
            const std::string onde = "(8)ALTERAÇÃODOTAÇÃOORÇAMENTÁRIA - ERRO: ";
            if (!g.M().VERIFICA_CODIGO_APLICACAO(grupo, onde)) ctx.ErroTipo = true;
            if (!g.M().VERIFICA_DESDOBRO_CODIGO_APLICACAO(grupo, desdobro, onde)) ctx.ErroTipo = true;
            r.chaves[sCodigo] = grupo == "001" ? std::string("1100000") : l.chaves[aCodigo].value_or("");
        }
        if (T(l.chaves[aData]).empty())
            ok = false;
        else
            r.chaves[tData] = T(l.chaves[aData]);
        // decree and law: an empty one stays empty and makes the key empty, with no line of its own
        const std::pair<int, int> ato[] = {{aDecreto, tDecreto}, {aAnoDecreto, tAnoDecreto}, {aLei, tLei}, {aAnoLei, tAnoLei}};
        for (const auto& [de, para] : ato) {
            r.chaves[para] = T(l.chaves[de]);
            if (T(l.chaves[de]).empty()) ok = false;
        }
        return ok;
    };
    // the code's place and the accounts without it differ from line to line: not the shared finding lines
    auto semCodigo = [comCodigo](const LinhaStaging& r) { return !comCodigo && AlteracaoSemCodigo(r.contaContabil); };
    auto orcamento = [](const LinhaStaging& r) {
        return r.Texto(sOrgao) + ", UO: " + r.Texto(sUo) + ", UE: " + r.Texto(sUe) + ", FUNÇÃO: " + r.Texto(sFuncao) +
               ", SUBFUNÇÃO: " + r.Texto(sSubFuncao) + ", PROGRAMA: " + r.Texto(sPrograma) + ", AÇÃO: " +
               r.Texto(sAcao) + ", CLASSIFICAÇÃO: " + r.Texto(sClassificacao) + ", FONTE DE RECURSO: " + r.Texto(sFonte);
    };
    auto cauda = [](const LinhaStaging& r) {
        return ", CONTA CONTABIL: " + r.contaContabil + ", ENTIDADE QVOR: " + std::to_string(r.entidadeQvor);
    };
    auto ato = [](const LinhaStaging& r) {
        return ", DATA ALTERAÇÃO: " + r.Texto(tData) + ", DECRETO NÚMERO: " + r.Texto(tDecreto) + ", DECRETO ANO: " +
               r.Texto(tAnoDecreto) + ", LEI NÚMERO: " + r.Texto(tLei) + ", LEI ANO: " + r.Texto(tAnoLei);
    };
    d.linhaInvertido = [=](const LinhaDiario&, const LinhaStaging& r) {
        std::string s = "ALTERACAODOTACAOORCAMENTARIA(8): DOTAÇÃO >= ORGÃO: " + orcamento(r) + ", DATA ALTERAÇÃO.: " +
                        r.Texto(tData) + ", DECRETO NUMERO: " + r.Texto(tDecreto) + ", ANO DO DECRETO: " +
                        r.Texto(tAnoDecreto) + ", NUMERO DA LEI: " + r.Texto(tLei) + ", ANO DA LEI: " + r.Texto(tAnoLei);
        if (semCodigo(r)) return s + cauda(r) + " COM SALDO FINAL INVERTIDO EM RELAÇÃO A SUA NATUREZA!";
        return s + ", CODIGO APLICAÇÃO: " + r.Texto(sCodigo) + cauda(r) + " COM SALDO FINAL DE " + Valor(r.saldoFinal) +
               " INVERTIDO EM RELAÇÃO A SUA NATUREZA!";
    };
    d.linhaDiferenca = [=](const LinhaDiario&, const LinhaStaging& r, const std::string& a) {
        std::string s = "ALTERACAODOTACAOORCAMENTARIA(8): SALDO DO XML ANTERIOR (" + a + ") DIFERENTE DO SALDO DO DIÁRIO (" +
                        Valor(r.saldoInicial) + ") PARA A DOTAÇÃO >= ORGÃO: " + orcamento(r);
        if (!semCodigo(r)) s += ", CODIGO APLICAÇÃO: " + r.Texto(sCodigo);
        return s + ato(r) + cauda(r) + "!";
    };
    d.linhaNaoEncontrado = [=](const LinhaDiario&, const LinhaStaging& r) {
        std::string s = "ALTERACAODOTACAOORCAMENTARIA(8): DOTAÇÃO >= ORGÃO: " + orcamento(r);
        const std::string codigo = ", CODIGO APLICAÇÃO: " + r.Texto(sCodigo);
        if (comCodigo) s += codigo;
        s += ato(r);
        if (!comCodigo && !AlteracaoSemCodigo(r.contaContabil)) s += codigo;
        return s + cauda(r) + " COM SALDO DE " + Valor(r.saldoInicial) + " E NÃO ENCONTRANDO NO XML ANTERIOR!";
    };
    d.escreve = [](TGeradorContasCorrentes& g, const LinhaStaging& r) {
        cc::ItemAlteracaoDotacaoOrcamentaria v;
        v.numeroLei = r.Texto(tLei);
        v.anoLei = r.Texto(tAnoLei);
        v.numeroDecreto = r.Texto(tDecreto);
        v.anoDecreto = r.Texto(tAnoDecreto);
        v.dataAlteracaoOrcamentaria = r.Texto(tData);
        EscreveDotacao(g, r, v);
    };
    d.listagem = ListagemDotacao(comCodigo);
    d.listagem.insert(d.listagem.end(),
                      {{"CONDIA_TCE.DATA_XML", "DATA_XML", "**Campo Data da Alteração (DATA_XML) não pode ser vazio"},
                       {"CONDIA_TCE.LEI_NUMERO", "LEI_NUMERO", "**Campo Numero da Lei (LEI_NUMERO) não pode ser vazio"},
                       {"CONDIA_TCE.LEI_ANO", "LEI_ANO", "**Campo Ano da Lei (LEI_ANO) não pode ser vazio"},
                       pecas::kListagemBalco,
                       pecas::kListagemUg});
    d.legenda = LegendaLancamento;
    // Without the switch a listed account is searched in the stored months without its code.
    if (!comCodigo)
        d.comparacaoDaConta = [](const std::string& conta, Chave& valores) {
            if (AlteracaoSemCodigo(conta) && valores.size() > sCodigo) valores.erase(valores.begin() + sCodigo);
        };
    // The detail check: the category's first 9 characters; with the switch the code's group and split as
    // read ("000" when null); then the act.
    d.colunasDetalhe = ColunasClassificacao(kUo, kUe);
    d.colunasDetalhe.insert(d.colunasDetalhe.end(), {{"SUBSTRING(CONDIA_TCE.CDCATEC FROM 1 FOR 9)", "CATEC", nullptr},
                                                     {"CONDIA_TCE.FONGRUPO", "FONGRUPO", nullptr}});
    if (comCodigo)
        d.colunasDetalhe.insert(d.colunasDetalhe.end(),
                                {{"COALESCE(CONDIA_TCE.VINGRUPO, '000')", "VINGRUPO", nullptr},
                                 {"COALESCE(CONDIA_TCE.VINCODIGO_DET, '000')", "VINCODIGO", nullptr}});
    d.colunasDetalhe.insert(d.colunasDetalhe.end(), {{"CAST(CONDIA_TCE.DATA_XML AS VARCHAR(10))", "DATA_XML", nullptr},
                                                     {"CONDIA_TCE.NUMEROATO", "NUMEROATO", nullptr},
                                                     {"CONDIA_TCE.ATO_ANO", "ATO_ANO", nullptr},
                                                     {"CONDIA_TCE.LEI_NUMERO", "LEI_NUMERO", nullptr},
                                                     {"CONDIA_TCE.LEI_ANO", "LEI_ANO", nullptr}});
    d.linhaDetalhe = [comCodigo](const std::string& ug, const std::string& conta, const Chave& k,
                                 const std::string& saldo) {
        auto v = [&](size_t j) { return k[j].value_or(""); };
        std::string s = DetalheDotacao(ug, conta, k);
        size_t j = cFonte + 1;
        if (comCodigo) {
            s += "; VINCULO: " + v(cGrupo) + "." + v(cDetalhe);
            j = cDetalhe + 1;
        }
        return s + "; NUMERO ATO: " + v(j + 1) + "; ATO ANO: " + v(j + 2) + "; LEI NUMERO: " + v(j + 3) +
               "; LEI ANO: " + v(j + 4) + "; DATA: " + v(j) + " == SALDO: " + saldo;
    };
    return d;
}

}  // namespace

std::vector<ColunaDiario> ColunasClassificacao(const char* uo, const char* ue) {
    return {{"TABEMPRESA.CODMURAVE", "ORGAO", nullptr},  {uo, "UO", nullptr},
            {ue, "UE", nullptr},                         {"CONDIA_TCE.CDFUNCAO", "FUNCAO", nullptr},
            {"CONDIA_TCE.CDSUBFUNCAO", "SUBFUNCAO", nullptr}, {"CONDIA_TCE.CDPROGRAMA", "PROGRAMA", nullptr},
            {"CONDIA_TCE.CDPROJATIV", "PROJATIV", nullptr}};
}

std::vector<ColunaDiario> ListagemClassificacao(const char* uo, const char* ue) {
    return {{"TABEMPRESA.CODMURAVE", "ORGAO", "**Campo Orgão (UG) não pode ser vazio"},
            {uo, "UO", "**Campo Unidade Orçamentária (UO) não pode ser vazio"},
            {ue, "UE", "**Campo Unidade Executora (UE) não pode ser vazio"},
            {"CONDIA_TCE.CDFUNCAO", "FUNCAO", "**Campo Função (CDFUNCAO) não pode ser vazio"},
            {"CONDIA_TCE.CDSUBFUNCAO", "SUBFUNCAO", "**Campo SubFunção (CDSUBFUNCAO) não pode ser vazio"},
            {"CONDIA_TCE.CDPROGRAMA", "PROGRAMA", "**Campo Programa (CDPROGRAMA) não pode ser vazio"},
            {"CONDIA_TCE.CDPROJATIV", "PROJATIV", "**Campo Programa (CDPROJATIV) não pode ser vazio"},
            {"CONDIA_TCE.CDCATEC", "CATEC", "**Campo Categoria Econômica (CDCATEC) não pode ser vazio"}};
}

DescritorTipo TipoDotacaoOrcamentaria() {
    DescritorTipo d = DotacaoOrcamentaria(true, true);
    d.forma = [](const ContasCorrentesContexto& ctx) -> const DescritorTipo* {
        static const DescritorTipo formas[2][2] = {
            {DotacaoOrcamentaria(false, false), DotacaoOrcamentaria(false, true)},
            {DotacaoOrcamentaria(true, false), DotacaoOrcamentaria(true, true)}};
        return &formas[ctx.VINC_MURAVE ? 1 : 0][ctx.CONVERSAO_DIARIO ? 1 : 0];
    };
    return d;
}

DescritorTipo TipoAlteracaoDotacaoOrcamentaria() {
    DescritorTipo d = AlteracaoDotacaoOrcamentaria(true, true);
    d.forma = [](const ContasCorrentesContexto& ctx) -> const DescritorTipo* {
        static const DescritorTipo formas[2][2] = {
            {AlteracaoDotacaoOrcamentaria(false, false), AlteracaoDotacaoOrcamentaria(false, true)},
            {AlteracaoDotacaoOrcamentaria(true, false), AlteracaoDotacaoOrcamentaria(true, true)}};
        return &formas[ctx.VINC_MURAVE ? 1 : 0][ctx.CONVERSAO_DIARIO ? 1 : 0];
    };
    return d;
}

}  // namespace qvor::monthly::contacorrente
