// The revenue-to-source links of the court's chart database (MG and GO), the exempt MG chamber and the
// MG court system's source of an application-code group.
#include <algorithm>
#include <functional>
#include <stdexcept>

#include "pcasp/Texto.h"
#include "rules/DadosRegras.h"
#include "rules/Verificacoes_Cadastro.h"
#include "shell/RotinasGerais.h"
#include "platform/os/Caminho.h"

namespace qvor::rules {

namespace {

// The columns of TABRECEITA_FONTE a link lookup may select.
bool ColunaReceitaFonte(const std::string& nome) {
    return pcasp::EstaEm(os::Maiusculas(nome), {"CODRE", "EXERCICIO", "UF", "FONTE_ORIGEM", "FRG", "FRC", "VINGRUPO"});
}

[[noreturn]] void CampoInvalido(const std::string& campo) {
    throw std::invalid_argument("Campo inválido para o filtro de vínculos da receita: '" + campo + "'");
}

// A column, with an alias or without: "VINCODIGO.VINGRUPO", "VINGRUPO".
void ValidaCampoSQL(const std::string& campo) {
    // The name is trimmed only for this check. MontaFiltroVinculoReceitaFonte puts the caller's
    // own text into the SQL, so blanks around it stay.
    const std::string t = Trim(campo);
    const std::size_t p = t.find('.');
    const bool ok = p == std::string::npos
                        ? pcasp::EhIdentificadorSQL(t)
                        : pcasp::EhIdentificadorSQL(t.substr(0, p)) && pcasp::EhIdentificadorSQL(t.substr(p + 1));
    if (!ok) CampoInvalido(campo);
}

// The elements of a list joined by ",".
std::vector<std::string> Elementos(const std::string& lista) {
    // Elements keep their blanks, and empty ones count: "10, 20" gives "10" and " 20", "10, " ends
    // with a blank one, and an empty list gives one empty element.
    std::vector<std::string> r;
    std::size_t ini = 0;
    while (true) {
        const std::size_t p = lista.find(',', ini);
        r.push_back(lista.substr(ini, p == std::string::npos ? std::string::npos : p - ini));
        if (p == std::string::npos) break;
        ini = p + 1;
    }
    return r;
}

// Closes the work query, restores its connection and closes the three connections, on every path.
struct FimConsultaPCASP {
    db::Query& q;
    db::Connection* conexao;
    std::function<void()> fecha;
    // Each half has its own try: nothing may leave a destructor, and the connections must be
    // closed even when the query fails to close.
    ~FimConsultaPCASP() {
        try {
            q.Close();
            q.SetConnection(conexao);
        } catch (...) {
        }
        try {
            fecha();
        } catch (...) {
        }
    }
};

}  // namespace

bool TVerificacoesCadastro::Verifica_CamaraTirvelMG() {
    // An empty setting turns the exemption off; without this test an empty CGC would equal it.
    const std::string& isento = configuracao_.cnpjCamaraIsentaMG;
    if (isento.empty() || CGC != isento) return false;
    return Ano() <= 2017;
}

bool TVerificacoesCadastro::UtilizaVinculoReceitaFonte() {
    if (UF == "MG" && !Verifica_CamaraTirvelMG() && Ano() < 2023) return true;
    return UF == "GO" && Ano() < 2024;
}

// Cuts the revenue code to a prefix whose length depends on the state and joins the linked values
// with ", ". An empty result means that no prefix applies or that no link has a value.
std::string TVerificacoesCadastro::RetornaFiltroVincReceita(const std::string& Codre, const std::string& CampoSQL,
                                                            const std::string& CampoFonteRetorno,
                                                            const std::vector<std::string>* Filtros) {
    // Declared before any work so that it also runs on the early return and on a throw. Even a
    // call that looks nothing up closes the connections.
    FimConsultaPCASP fim{*Qrx, Conexao.get(), [this] {
                             ConexaoPCASP->Close();
                             FechaConexoes();
                         }};
    std::string resultado;
    const std::string D = shell::SoNumeros(Codre);
    auto inicio = [&](std::size_t n) { return D.substr(0, std::min(n, D.size())); };
    // Codes starting with 9, except 999, keep a longer prefix: with D = "9511180111", MG keeps all
    // ten characters and GO keeps "95111801". A code shorter than the limit is used whole and so
    // matches more rows.
    const bool nove = !D.empty() && D[0] == '9' && D.substr(0, 3) != "999";
    std::string P;
    std::vector<std::pair<std::string, std::string>> filtros;  // column, value
    if (UF == "MG" && !Verifica_CamaraTirvelMG()) {
        P = inicio(nove ? 10 : 8);
    } else if (UF == "GO") {
        P = inicio(nove ? 8 : 7);
        // Filters come as "FRG=value" or "FRC=value" and count for GO only. The name must match
        // exactly, since it is put into the SQL text; other entries are skipped without an error.
        if (Filtros)
            for (const std::string& f : *Filtros) {
                const std::size_t igual = f.find('=');
                if (igual == std::string::npos) continue;
                const std::string nome = f.substr(0, igual);
                const std::string valor = f.substr(igual + 1);
                if (Trim(valor).empty() || (nome != "FRG" && nome != "FRC")) continue;
                filtros.emplace_back(nome, valor);
            }
    }
    // With an empty prefix the LIKE below would be "%" and match every code. The exempt chamber
    // and states other than MG and GO leave here, before the column names are checked.
    if (Trim(P).empty()) return resultado;

    // A column name cannot be bound as a parameter, so it must be on the fixed list before it
    // joins the statement.
    const std::string selecionado = Trim(CampoSQL);
    if (!pcasp::EhIdentificadorSQL(selecionado) || !ColunaReceitaFonte(selecionado)) CampoInvalido(CampoSQL);
    const std::string retorno = Trim(CampoFonteRetorno);
    if (!pcasp::EhIdentificadorSQL(retorno)) CampoInvalido(CampoFonteRetorno);

    // The numbering must agree with the loop that binds the values: two filters give :FILTRO1 and
    // :FILTRO2.
    std::string extra;
    for (std::size_t i = 0; i < filtros.size(); ++i)
        extra += " AND (" + filtros[i].first + " LIKE :FILTRO" + std::to_string(i + 1) + ") ";
    ConexaoPCASP->Open();
    Qrx->Close();
    Qrx->SetConnection(ConexaoPCASP.get());
    // The dots are taken out of codre because the prefix has none. Rows with a null fonte_origem
    // drop out too, as a comparison with null is not true.
    Qrx->SetSQL("select distinct " + CampoSQL + " " + "from TABRECEITA_FONTE " +
                "where (replace (codre, '.', '') like :CODRE) " + "  and exercicio = :EXERCICIO" +
                "  and uf = :UF " + "  and fonte_origem <> 'S' " + extra +
                "order by exercicio, uf, codre, frg, frc, vingrupo ");
    Qrx->ParamByName("CODRE").SetString(P + "%");
    Qrx->ParamByName("EXERCICIO").SetString(Mexer);
    Qrx->ParamByName("UF").SetString(UF);
    for (std::size_t i = 0; i < filtros.size(); ++i)
        Qrx->ParamByName("FILTRO" + std::to_string(i + 1)).SetString(filtros[i].second + "%");
    Qrx->Open();
    while (!Qrx->Eof()) {
        const std::string valor = Qrx->FieldByName(retorno).AsString();
        // The query moves on before the blank test, so that Eof tells whether a separator is due.
        // Rows "100" and "" therefore give "100, ".
        Qrx->Next();
        if (Trim(valor).empty()) continue;
        resultado += valor;
        if (!Qrx->Eof()) resultado += ", ";
    }
    return resultado;
}

// Turns the links into a condition to append to a WHERE: "100, 101" on VINGRUPO gives " AND
// ((VINGRUPO LIKE '100%') OR (VINGRUPO LIKE '101%')) ". An empty result restricts nothing.
std::string TVerificacoesCadastro::MontaFiltroVinculoReceitaFonte(const std::string& CampoSQL, const std::string& Codre,
                                                                  const std::string& CampoFonteRetorno,
                                                                  const std::vector<std::string>* Filtros) {
    std::string resultado;
    if (UF == "GO" && os::Maiusculas(Trim(CampoFonteRetorno)) == "VINGRUPO") return resultado;
    if (Trim(CampoSQL).empty() || Trim(Codre).empty() || Trim(CampoFonteRetorno).empty()) return resultado;
    ValidaCampoSQL(CampoSQL);
    const std::string L = RetornaFiltroVincReceita(Codre, CampoFonteRetorno, CampoFonteRetorno, Filtros);
    if (Trim(L).empty()) return resultado;
    for (const std::string& elemento : Elementos(L)) {
        const std::string V = Trim(shell::SoNumeros(elemento));
        if (V.empty()) continue;
        // The value goes between quotes in the SQL text, not as a parameter, so nothing but digits
        // may pass.
        if (!pcasp::SoDigitos(V)) throw std::logic_error("valor de vínculo não numérico");
        resultado += resultado.empty() ? " AND (" : " OR ";
        resultado += "(" + CampoSQL + " LIKE '" + V + "%')";
    }
    if (!Trim(resultado).empty()) resultado += ") ";
    return resultado;
}

// Answers true when there is nothing to check against: a blank argument, no links, or VINGRUPO in
// GO, the same cases in which MontaFiltroVinculoReceitaFonte adds no condition.
bool TVerificacoesCadastro::ValidaVinculoReceitaFonte(const std::string& Codre, const std::string& Fonte,
                                                      const std::string& CampoFonteRetorno,
                                                      const std::vector<std::string>* Filtros) {
    if (UF == "GO" && os::Maiusculas(Trim(CampoFonteRetorno)) == "VINGRUPO") return true;
    if (Trim(Codre).empty() || Trim(Fonte).empty() || Trim(CampoFonteRetorno).empty()) return true;
    const std::string L = RetornaFiltroVincReceita(Codre, CampoFonteRetorno, CampoFonteRetorno, Filtros);
    if (Trim(L).empty()) return true;
    const std::string fonte = Trim(Fonte);
    for (const std::string& elemento : Elementos(L)) {
        const std::string V = shell::SoNumeros(Trim(elemento));
        // An empty element names no source (the list of links ends with one after a link of no value).
        if (V.empty()) continue;
        // The link must be a prefix of the source: "100" accepts "1005", but a source "10" is too
        // short to match it.
        if (fonte.compare(0, V.size(), V) == 0) return true;
    }
    return false;
}

std::pair<std::string, std::string> TVerificacoesCadastro::LinhaSicomMG(const std::string& VINGRUPO) {
    // The table is read on the first call and kept for the life of the process. If reading throws,
    // the next call tries again.
    static const auto linhas = [] {
        std::vector<std::pair<TConjuntoValores, std::pair<std::string, std::string>>> r;
        for (const auto& l : LeArquivoDados(DadosSicomMG, "SicomMG", 3))
            r.push_back({LeListaValores(l[0], "SicomMG"), {TextoCelula(l[1]), TextoCelula(l[2])}});
        return r;
    }();
    if (Ano() >= 2023) return {};
    if (Trim(VINGRUPO).empty()) return {};
    const int n = LeInteiro(VINGRUPO);
    // The first row whose set holds the group wins, so the order of the data rows matters where
    // sets overlap.
    for (const auto& [grupos, fonte] : linhas)
        if (grupos.Contem(n)) return fonte;
    return {};
}

// Gives the third cell of the matching row, or an empty text from 2023 on, for a blank group or
// when no row matches.
std::string TVerificacoesCadastro::RetornaFoniduso_SICOMMG(const std::string& VINGRUPO) {
    return LinhaSicomMG(VINGRUPO).second;
}

std::string TVerificacoesCadastro::RetornaFongrupo_SICOMMG(const std::string& VINGRUPO) {
    return LinhaSicomMG(VINGRUPO).first;
}

}  // namespace qvor::rules
