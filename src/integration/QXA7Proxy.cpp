#include "integration/QXA7Proxy.h"

#include <charconv>
#include <sstream>

namespace qvor::integracao {
namespace {

constexpr const char* kCatalogo =
#include "integration/CatalogoQXA7.inc"
    ;

constexpr struct {
    TipoDS tipo;
    const char* nome;
} kTipos[] = {
    {TipoDS::String, "string"},         {TipoDS::Integer, "Integer"},    {TipoDS::Double, "Double"},
    {TipoDS::Currency, "Currency"},     {TipoDS::Boolean, "Boolean"},    {TipoDS::DateTime, "TDateTime"},
    {TipoDS::OleVariant, "OleVariant"}, {TipoDS::JSONArray, "TJSONArray"}, {TipoDS::Object, "TObject"},
    {TipoDS::DataSet, "TDataSet"},
};

TipoDS TipoDeNome(const std::string& nome) {
    for (const auto& t : kTipos)
        if (nome == t.nome) return t.tipo;
    throw std::logic_error("Tipo desconhecido no catálogo do QXA7: " + nome);
}

std::vector<MetodoQXA7> LeCatalogo() {
    std::vector<MetodoQXA7> r;
    std::istringstream linhas(kCatalogo);
    std::string linha;
    while (std::getline(linhas, linha)) {
        std::istringstream p(linha);
        std::string modulo, nome, resultado;
        if (!(p >> modulo >> nome >> resultado)) continue;
        MetodoQXA7 m{modulo[0], nome, std::nullopt, {}};
        if (resultado != "-") m.resultado = TipoDeNome(resultado);
        std::string t;
        bool var = false;
        while (p >> t) {
            if (t == "var") {
                var = true;
                continue;
            }
            const size_t dp = t.find(':');
            m.parametros.push_back({t.substr(0, dp), TipoDeNome(t.substr(dp + 1)), var});
            var = false;
        }
        r.push_back(std::move(m));
    }
    return r;
}

bool MetodoDeSQL(const std::string& nome) { return nome == "_Consultas" || nome == "_ExecDireto" || nome == "_ExecDiretoLOG"; }

// Whether a JSON number is written as a whole number that fits the integer type T.
template <class T>
bool InteiroQueCabe(const json::JsonValue& v) {
    if (!v.IsNumber()) return false;
    const std::string t = v.Text();
    T n{};
    const auto [fim, erro] = std::from_chars(t.data(), t.data() + t.size(), n);
    return !t.empty() && erro == std::errc() && fim == t.data() + t.size();
}

// Whether a value the server gave back is of the declared type (null stands for the type's empty value).
bool DoTipo(TipoDS tipo, const json::JsonValue& v) {
    if (v.IsNull()) return true;
    switch (tipo) {
        case TipoDS::String: return v.IsString();
        case TipoDS::Integer: return InteiroQueCabe<int32_t>(v);
        case TipoDS::Currency: return InteiroQueCabe<int64_t>(v);
        case TipoDS::Double:
        case TipoDS::DateTime: return v.IsNumber();
        case TipoDS::Boolean: return v.IsBool();
        case TipoDS::JSONArray: return v.IsArray();
        case TipoDS::OleVariant:
        case TipoDS::Object:
        case TipoDS::DataSet: return true;
    }
    return false;
}

const ValorDS& Verifica(const std::optional<ValorDS>& v) {
    if (!v) throw ErroDatasnap("O servidor não devolveu o resultado.");
    return *v;
}

}  // namespace

const char* NomeTipoDS(TipoDS t) {
    for (const auto& k : kTipos)
        if (k.tipo == t) return k.nome;
    return "?";
}

const std::vector<MetodoQXA7>& CatalogoQXA7() {
    static const std::vector<MetodoQXA7> c = LeCatalogo();
    return c;
}

ValorDS ValorDS::Texto(std::string v) { return {TipoDS::String, json::JsonValue::MakeString(std::move(v))}; }
ValorDS ValorDS::Inteiro(int32_t v) { return {TipoDS::Integer, json::JsonValue::MakeInteger(v)}; }
ValorDS ValorDS::Real(double v) {
    std::ostringstream s;
    s.imbue(std::locale::classic());
    s.precision(17);
    s << v;
    return {TipoDS::Double, json::JsonValue::MakeNumberText(s.str())};
}
ValorDS ValorDS::Monetario(Moeda v) { return {TipoDS::Currency, json::JsonValue::MakeInteger(v.decimilesimos)}; }
ValorDS ValorDS::Logico(bool v) { return {TipoDS::Boolean, json::JsonValue::MakeBool(v)}; }
ValorDS ValorDS::DataHora(DataHoraDS v) {
    ValorDS r = Real(v.dias);
    r.tipo_ = TipoDS::DateTime;
    return r;
}
ValorDS ValorDS::Variante(json::JsonPtr v) { return {TipoDS::OleVariant, v ? std::move(v) : json::JsonValue::MakeNull()}; }
ValorDS ValorDS::ArrayJson(json::JsonPtr v) { return {TipoDS::JSONArray, v ? std::move(v) : json::JsonValue::MakeNull()}; }
ValorDS ValorDS::Objeto(const libraries::IObjetoJson* v) {
    return {TipoDS::Object, v ? libraries::ObjetoParaJson(*v) : json::JsonValue::MakeNull()};
}
ValorDS ValorDS::Dados(db::Dataset* v) {
    if (!v) return {TipoDS::DataSet, json::JsonValue::MakeNull()};
    auto lista = json::JsonValue::MakeArray();
    if (v->Active()) {
        for (v->First(); !v->Eof(); v->Next()) {
            auto o = json::JsonValue::MakeObject();
            for (int i = 0; i < v->FieldCount(); ++i) {
                db::Field& f = v->FieldAt(i);
                o->AddMember(f.Name(), f.IsNull() ? json::JsonValue::MakeNull() : json::JsonValue::MakeString(f.AsString()));
            }
            lista->Append(std::move(o));
        }
    }
    return {TipoDS::DataSet, std::move(lista)};
}

std::string ValorDS::AsTexto() const {
    if (json_->IsNull()) return {};
    return json_->IsString() || json_->IsNumber() ? json_->Text() : json::WriteCompact(*json_);
}
int32_t ValorDS::AsInteiro() const { return json_->IsNumber() ? std::stoi(json_->Text()) : 0; }
double ValorDS::AsReal() const { return json_->IsNumber() ? std::stod(json_->Text()) : 0.0; }
Moeda ValorDS::AsMoeda() const { return {json_->IsNumber() ? std::stoll(json_->Text()) : 0}; }
bool ValorDS::AsLogico() const { return json_->IsTrue(); }
DataHoraDS ValorDS::AsDataHora() const { return {AsReal()}; }

TDSProxyBase::TDSProxyBase(TConexaoDatasnap* conexao, bool instanceOwner, std::string modulo, char letra)
    : FDBXConnection(conexao), FInstanceOwner(instanceOwner), modulo_(std::move(modulo)), letra_(letra) {
    if (!FDBXConnection) throw ErroDatasnap("Connection cannot be nil.  Make sure the connection has been opened.");
}

const MetodoQXA7& TDSProxyBase::Metodo(const std::string& nome) const {
    for (const auto& m : CatalogoQXA7())
        if (m.nome == nome && (m.modulo == letra_ || m.modulo == 'C')) return m;
    throw ErroDatasnap("Método " + nome + " não existe em " + modulo_ + ".");
}

std::optional<ValorDS> TDSProxyBase::Chama(const std::string& metodo, std::vector<ValorDS>& parametros) {
    if (MetodoDeSQL(metodo)) throw ErroDatasnap("O método " + metodo + " aceita só uma instrução do próprio programa.");
    return Executa(Metodo(metodo), parametros);
}

std::optional<ValorDS> TDSProxyBase::Executa(const MetodoQXA7& m, std::vector<ValorDS>& parametros) {
    if (parametros.size() != m.parametros.size())
        throw ErroDatasnap("O método " + m.nome + " tem " + std::to_string(m.parametros.size()) + " parâmetros.");
    for (size_t i = 0; i < parametros.size(); ++i)
        if (parametros[i].Tipo() != m.parametros[i].tipo)
            throw ErroDatasnap("O parâmetro " + m.parametros[i].nome + " de " + m.nome + " é " +
                               NomeTipoDS(m.parametros[i].tipo) + ".");
    auto& slot = comandos_[m.nome];
    if (!slot) {
        // Kept as soon as it exists: a command whose preparation fails is reused unprepared.
        slot = std::make_unique<Comando>();
        slot->texto = modulo_ + "." + m.nome;
        FDBXConnection->Prepara(slot->texto);
        slot->preparado = true;
    }
    auto lista = json::JsonValue::MakeArray();
    for (size_t i = 0; i < parametros.size(); ++i) {
        auto p = json::JsonValue::MakeObject();
        p->AddMember("ordinal", json::JsonValue::MakeInteger(static_cast<int64_t>(i)));
        p->AddMember("tipo", json::JsonValue::MakeString(NomeTipoDS(m.parametros[i].tipo)));
        p->AddMember("valor", parametros[i].Json().Clone());
        lista->Append(std::move(p));
    }
    auto resposta = FDBXConnection->Executa(slot->texto, *lista);
    auto lido = [&](int ordinal, TipoDS tipo) -> ValorDS {
        for (auto& [o, v] : resposta) {
            if (o != ordinal) continue;
            if (!DoTipo(tipo, *v))
                throw ErroDatasnap("O servidor devolveu no parâmetro " + std::to_string(ordinal) + " de " + m.nome +
                                   " um valor que não é " + NomeTipoDS(tipo) + ".");
            return ValorDS(tipo, v->Clone());
        }
        throw ErroDatasnap("O servidor não devolveu o parâmetro " + std::to_string(ordinal) + " de " + m.nome + ".");
    };
    for (size_t i = 0; i < parametros.size(); ++i)
        if (m.parametros[i].var) parametros[i] = lido(static_cast<int>(i), m.parametros[i].tipo);
    if (!m.resultado) return std::nullopt;
    return lido(static_cast<int>(parametros.size()), *m.resultado);
}

void TDSProxyBase::DSServerModuleDestroy(const libraries::IObjetoJson* Sender) {
    std::vector<ValorDS> p{ValorDS::Objeto(Sender)};
    Executa(Metodo("DSServerModuleDestroy"), p);
}
void TDSProxyBase::DSServerModuleCreate(const libraries::IObjetoJson* Sender) {
    std::vector<ValorDS> p{ValorDS::Objeto(Sender)};
    Executa(Metodo("DSServerModuleCreate"), p);
}
void TDSProxyBase::sqlAuxAfterClose(db::Dataset* DataSet) {
    std::vector<ValorDS> p{ValorDS::Dados(DataSet)};
    Executa(Metodo("sqlAuxAfterClose"), p);
}
void TDSProxyBase::sqlAuxBeforeOpen(db::Dataset* DataSet) {
    std::vector<ValorDS> p{ValorDS::Dados(DataSet)};
    Executa(Metodo("sqlAuxBeforeOpen"), p);
}
std::string TDSProxyBase::_GetVersao() {
    std::vector<ValorDS> p;
    return Verifica(Executa(Metodo("_GetVersao"), p)).AsTexto();
}
json::JsonPtr TDSProxyBase::_CarregaEmpresa(const std::string& Empresa) {
    std::vector<ValorDS> p{ValorDS::Texto(Empresa)};
    return Verifica(Executa(Metodo("_CarregaEmpresa"), p)).AsJson();
}
DataHoraDS TDSProxyBase::_GetHorario() {
    std::vector<ValorDS> p;
    return Verifica(Executa(Metodo("_GetHorario"), p)).AsDataHora();
}
json::JsonPtr TDSProxyBase::_Consultas(TextoSQLConstante vSQL) {
    std::vector<ValorDS> p{ValorDS::Texto(vSQL.Texto())};
    return Verifica(Executa(Metodo("_Consultas"), p)).AsJson();
}
int32_t TDSProxyBase::_ExecDiretoLOG(TextoSQLConstante vSQL) {
    std::vector<ValorDS> p{ValorDS::Texto(vSQL.Texto())};
    return Verifica(Executa(Metodo("_ExecDiretoLOG"), p)).AsInteiro();
}
int32_t TDSProxyBase::_ExecDireto(TextoSQLConstante vSQL) {
    std::vector<ValorDS> p{ValorDS::Texto(vSQL.Texto())};
    return Verifica(Executa(Metodo("_ExecDireto"), p)).AsInteiro();
}

Moeda TdtmFinanceiroClient::_CalculaMultaT(const std::string& Empresa, const std::string& CNPJ, json::JsonPtr dMulta,
                                           json::JsonPtr dFeriados, const std::string& recprincipal,
                                           const std::string& modulo, const std::string& dtaVenc,
                                           const std::string& DtaPagto, Moeda Valor) {
    std::vector<ValorDS> p{ValorDS::Texto(Empresa),      ValorDS::Texto(CNPJ),    ValorDS::Variante(std::move(dMulta)),
                           ValorDS::Variante(std::move(dFeriados)), ValorDS::Texto(recprincipal), ValorDS::Texto(modulo),
                           ValorDS::Texto(dtaVenc),      ValorDS::Texto(DtaPagto), ValorDS::Monetario(Valor)};
    return Verifica(Executa(Metodo("_CalculaMultaT"), p)).AsMoeda();
}

std::string TdtmFinanceiroClient::_RecuperaBoletoWEBFX(const std::string& Empresa, const std::string& CNPJ,
                                                       const std::string& Divida, const std::string& CaminhoPDF,
                                                       const std::string& NomePDF, const std::string& Usuario,
                                                       int32_t TipoGuia, std::string& Barra) {
    std::vector<ValorDS> p{ValorDS::Texto(Empresa), ValorDS::Texto(CNPJ),    ValorDS::Texto(Divida),
                           ValorDS::Texto(CaminhoPDF), ValorDS::Texto(NomePDF), ValorDS::Texto(Usuario),
                           ValorDS::Inteiro(TipoGuia), ValorDS::Texto(Barra)};
    auto r = Executa(Metodo("_RecuperaBoletoWEBFX"), p);
    Barra = p[7].AsTexto();
    return Verifica(r).AsTexto();
}

bool TdtmFinanceiroClient::_VerificaContribuintes(const std::vector<std::string>& quinzeTextos, std::string& Cadastro,
                                                  std::string& Modulo, std::string& Codcnt) {
    if (quinzeTextos.size() != 15) throw ErroDatasnap("O método _VerificaContribuintes tem 15 textos antes dos de retorno.");
    std::vector<ValorDS> p;
    for (const auto& t : quinzeTextos) p.push_back(ValorDS::Texto(t));
    p.push_back(ValorDS::Texto(Cadastro));
    p.push_back(ValorDS::Texto(Modulo));
    p.push_back(ValorDS::Texto(Codcnt));
    auto r = Executa(Metodo("_VerificaContribuintes"), p);
    Cadastro = p[15].AsTexto();
    Modulo = p[16].AsTexto();
    Codcnt = p[17].AsTexto();
    return Verifica(r).AsLogico();
}

json::JsonPtr TdtmFinanceiroClient::_AnaliseArrecadacao(const std::string& Empresa, const std::string& datamovimento,
                                                        const std::string& Tipo, bool AnoDivida) {
    std::vector<ValorDS> p{ValorDS::Texto(Empresa), ValorDS::Texto(datamovimento), ValorDS::Texto(Tipo),
                           ValorDS::Logico(AnoDivida)};
    return Verifica(Executa(Metodo("_AnaliseArrecadacao"), p)).AsJson();
}

json::JsonPtr TdtmPrincipalClient::_RecuperaCNT(const std::string& Empresa, const std::string& COD) {
    std::vector<ValorDS> p{ValorDS::Texto(Empresa), ValorDS::Texto(COD)};
    return Verifica(Executa(Metodo("_RecuperaCNT"), p)).AsJson();
}

int32_t TdtmPrincipalClient::_AtualizaContribuinte(json::JsonPtr vDados, std::string& CodCNT) {
    std::vector<ValorDS> p{ValorDS::Variante(std::move(vDados)), ValorDS::Texto(CodCNT)};
    auto r = Executa(Metodo("_AtualizaContribuinte"), p);
    CodCNT = p[1].AsTexto();
    return Verifica(r).AsInteiro();
}

}  // namespace qvor::integracao
