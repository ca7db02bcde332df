/*
 * Runs SQL text with named parameters on the fiscal year's connection or the chart's and returns
 * the rows detached from the query. GetDados and GetDadosPCASP differ only in the connection they
 * pick; both hand over to Executa, which binds the values through Atribui, opens the query and has
 * CopiaDados convert each field through ValorDoCampo. The connection is asked for anew at each
 * call, so no reference to it is kept between calls.
 */
#include "pcasp/TPCASPDataQVOR.h"

#include "pcasp/PCASPUF.h"
#include "platform/db/Connection.h"
#include "platform/db/DateTime.h"
#include "platform/db/Query.h"

namespace qvor::pcasp {

TPCASPDataQVOR::TPCASPDataQVOR(qvor::db::Connection& conexao, qvor::db::Connection& conexaoPCASP)
    : _conexao([&conexao]() -> qvor::db::Connection& { return conexao; }),
      _conexaoPCASP([&conexaoPCASP]() -> qvor::db::Connection& { return conexaoPCASP; }) {}

TPCASPDataQVOR::TPCASPDataQVOR(TFonteConexao conexao, TFonteConexao conexaoPCASP)
    : _conexao(std::move(conexao)), _conexaoPCASP(std::move(conexaoPCASP)) {
    // Tests the members because the parameters have been moved from by now. An empty function
    // would otherwise surface as std::bad_function_call at the first query.
    if (!_conexao || !_conexaoPCASP) throw EPCASPErro("Conexões do PCASP não informadas.");
}

qvor::db::Connection& TPCASPDataQVOR::GetConexao() const { return _conexao(); }
qvor::db::Connection& TPCASPDataQVOR::GetConexaoPCASP() const { return _conexaoPCASP(); }

TDadosPCASP TPCASPDataQVOR::GetDadosPCASP(const std::string& sql, const TParametrosPCASP& parametros) {
    return Executa(GetConexaoPCASP(), sql, parametros);
}

TDadosPCASP TPCASPDataQVOR::GetDados(const std::string& sql, const TParametrosPCASP& parametros) {
    return Executa(GetConexao(), sql, parametros);
}

void TPCASPDataQVOR::Desconectar() {
    if (!_mantemConexaoAno) GetConexao().Close();
    GetConexaoPCASP().Close();
}

namespace {

// A value that is neither integer, text nor date is bound as NULL.
void Atribui(qvor::db::Param& p, const TValorPCASP& v) {
    if (const auto* n = std::get_if<std::int64_t>(&v)) p.SetInteger(*n);
    else if (const auto* s = std::get_if<std::string>(&v)) p.SetString(*s);
    else if (const auto* d = std::get_if<TDataSQL>(&v)) p.SetDate(qvor::db::EncodeDate(d->Ano, d->Mes, d->Dia));
    else p.SetNull();
}

TValorPCASP ValorDoCampo(qvor::db::Field& f) {
    using qvor::db::FieldType;
    // Comes before the switch so that a null column stays distinct from zero or empty text.
    if (f.IsNull()) return std::monostate{};
    switch (f.Type()) {
        case FieldType::SmallInt:
        case FieldType::Integer:
        case FieldType::BigInt:
            return std::int64_t{f.AsInt64()};
        case FieldType::Decimal:
            // Decimals leave as text in the column's scale, so callers receive a string for them,
            // not a number.
            return f.AsDecimal().ToString(f.Scale());
        case FieldType::Date: {
            int a = 0, m = 0, d = 0;
            qvor::db::DecodeDate(f.AsDate(), a, m, d);
            return TDataSQL{a, m, d};
        }
        case FieldType::Blob:
            return f.AsBytes();
        default:
            return f.AsString();
    }
}

}  // namespace

TDadosPCASP TPCASPDataQVOR::CopiaDados(qvor::db::Dataset& dados) {
    TDadosPCASP r;
    const int n = dados.FieldCount();
    // Names are taken before the rows, so an empty result still carries its columns.
    for (int i = 0; i < n; ++i) r.Campos.push_back(dados.FieldAt(i).Name());
    for (dados.First(); !dados.Eof(); dados.Next()) {
        std::vector<TValorPCASP> linha;
        linha.reserve(static_cast<size_t>(n));
        for (int i = 0; i < n; ++i) linha.push_back(ValorDoCampo(dados.FieldAt(i)));
        r.Linhas.push_back(std::move(linha));
    }
    return r;
}

TDadosPCASP TPCASPDataQVOR::Executa(qvor::db::Connection& conexao, const std::string& sql,
                                    const TParametrosPCASP& parametros) {
    // The connection may have been closed after the settings were read: open it again.
    conexao.EnsureOpen();
    qvor::db::TransactionOptions opcoes;
    opcoes.readOnly = true;
    qvor::db::Transaction tr(conexao, opcoes);
    // Declared after the transaction and so destroyed before it; an exception below leaves without
    // reaching Commit.
    qvor::db::TransactionGuard guarda(tr);
    qvor::db::Query q(conexao, "QrPCASP");
    q.SetTransaction(&tr);
    q.SetSQL(sql);
    for (const auto& p : parametros) Atribui(q.ParamByName(p.Nome), p.Valor);
    q.Open();
    TDadosPCASP r = CopiaDados(q);
    q.Close();
    guarda.Commit();
    return r;
}

}  // namespace qvor::pcasp
