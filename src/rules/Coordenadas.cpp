// The latitude and longitude range of a municipality (TABMUNICIPIO) and whether a coordinate lies in it.
#include "platform/db/Decimal.h"
#include "rules/Verificacoes_Cadastro.h"
#include "rules/KitRegras.h"
#include "shell/Notificador.h"
#include "shell/messages/Mensagens.h"

namespace qvor::rules {

// One axis: its columns' stem, the range's label and the two error texts.
struct TVerificacoesCadastro::TEixo {
    const char* coluna;
    const char* rotulo;
    const char* erroIntervalo;
    const char* erroVerificacao;
};

const TVerificacoesCadastro::TEixo TVerificacoesCadastro::kLatitude{"LATITUDE", "Latitude entre: ", "Erro ao buscar intervalo de latitude! ",
                                             "Erro ao verificar se a latitude está dentro do intervalo permitido! "};
const TVerificacoesCadastro::TEixo TVerificacoesCadastro::kLongitude{"LONGITUDE", "Longitude entre: ", "Erro ao buscar intervalo de longitude! ",
                                              "Erro ao verificar se a longitude esta dentro do intervalo permitido! "};

namespace {

// The typed code, compared as text: a code longer than the column finds no municipality instead of failing.
const std::string kCodigo = "CAST(:CODIGO AS VARCHAR(250))";

// A stored limit in the display format, without trailing zero decimals ("-20,5"); an empty limit is empty text.
std::string Limite(const db::Field& campo) {
    if (campo.IsNull()) return {};
    const db::Decimal d = campo.AsDecimal().Normalized();
    return d.Format(d.Scale(), ',', '.');
}

// The checker's connections closed when a coordinate check ends, on every path.
struct FechaAoFim {
    TVerificacoesCadastro& v;
    ~FechaAoFim() {
        try {
            v.FechaConexoes();
        } catch (...) {
        }
    }
};

}  // namespace

std::string TVerificacoesCadastro::IntervaloCoordenada(const TEixo& eixo, const std::string& codigo) {
    std::string resultado;
    const std::string cod = Trim(codigo);
    if (cod.empty()) return resultado;
    try {
        const FechaAoFim fim{*this};
        const std::string c = eixo.coluna;
        // In MG the stored range is the negated one: each limit turned round.
        const std::string colunas = UF == "MG" ? " (A." + c + "_MAXIMA * -1) AS " + c + "_MINIMA, (A." + c + "_MINIMA * -1) AS " +
                                                     c + "_MAXIMA "
                                               : " A." + c + "_MINIMA, A." + c + "_MAXIMA ";
        datamodules::TQueryPrograma q(Conexao.get(), "QrIntervalo");
        q.SetSQL("SELECT " + colunas + " FROM TABMUNICIPIO A WHERE A.CODIGO = " + kCodigo + " " + MontaFiltroDB("A", "AND"));
        q.ParamByName("CODIGO").SetString(cod);
        q.Open();
        if (!q.Eof())
            resultado = eixo.rotulo + Limite(q.FieldByName(c + "_MINIMA")) + " e " + Limite(q.FieldByName(c + "_MAXIMA"));
        q.Close();
    } catch (const std::exception& e) {
        if (shell::INotificador* n = Notificador()) n->MostraErro(eixo.erroIntervalo + shell::QuebraLinha() + e.what());
        return {};
    }
    return resultado;
}

bool TVerificacoesCadastro::CoordenadaPermitida(const TEixo& eixo, const std::string& codigo, const std::string& valor) {
    const std::string cod = Trim(codigo);
    std::string numero = Trim(valor);
    if (cod.empty() || numero.empty()) return true;
    try {
        const FechaAoFim fim{*this};
        for (char& ch : numero)
            if (ch == ',') ch = '.';
        db::Decimal d = db::Decimal::Parse(numero);
        if (UF == "MG") d = -d;
        const std::string c = eixo.coluna;
        datamodules::TQueryPrograma q(Conexao.get(), "QrCoordenada");
        q.SetSQL("SELECT FIRST 1 A.CODIGO FROM TABMUNICIPIO A WHERE A.CODIGO = " + kCodigo + " AND A." + c + "_MINIMA <= :VALOR AND A." +
                 c + "_MAXIMA >= :VALOR " + MontaFiltroDB("A", "AND"));
        q.ParamByName("CODIGO").SetString(cod);
        q.ParamByName("VALOR").SetDecimal(d);
        q.Open();
        const bool dentro = !q.Eof();
        q.Close();
        return dentro;
    } catch (const std::exception& e) {
        if (shell::INotificador* n = Notificador()) n->MostraErro(eixo.erroVerificacao + shell::QuebraLinha() + e.what());
        return false;
    }
}

std::string TVerificacoesCadastro::GetIntervaloLatitude(const std::string& CodCidade_IBGE) {
    return IntervaloCoordenada(kLatitude, CodCidade_IBGE);
}

std::string TVerificacoesCadastro::GetIntervaloLongitude(const std::string& CodCidade_IBGE) {
    return IntervaloCoordenada(kLongitude, CodCidade_IBGE);
}

bool TVerificacoesCadastro::LatitudePermitida(const std::string& CodCidade_IBGE, const std::string& Latitude) {
    return CoordenadaPermitida(kLatitude, CodCidade_IBGE, Latitude);
}

bool TVerificacoesCadastro::LongitudePermitida(const std::string& CodCidade_IBGE, const std::string& Longitude) {
    return CoordenadaPermitida(kLongitude, CodCidade_IBGE, Longitude);
}

}  // namespace qvor::rules
