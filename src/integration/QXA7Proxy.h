#pragma once
// The client side of the server methods of the revenue product's application server (version 7): the
// proxies of its two modules, TdtmFinanceiroClient and TdtmPrincipalClient, over an open channel
// connection. The catalogue of the methods (names, parameters in order, types, "var" marks, results) is
// one data file of the program (CatalogoQXA7.inc): 28 methods of the financial module, 10 of the
// principal one and 48 that both publish.
//
// A call names the method by its command text ("TdtmFinanceiro._CalculaMultaT"), writes the parameters
// by ordinal in declaration order, and reads back each "var" parameter from its ordinal and the result
// from the ordinal after the last parameter. A value given back must be of the declared type (null
// standing for the type's empty value): a text or a fraction where an Integer is declared, a number
// where a Boolean is, fails the call instead of reading 0 or false. Each proxy makes the command of a
// method once, on its first call, and keeps it, also when preparing it failed. The proxies catch nothing.
//
// The three methods that run a statement on the server (_Consultas, _ExecDireto, _ExecDiretoLOG) take
// only a statement written in the program as a literal (TextoSQLConstante): no outside text reaches them,
// and the generic call refuses them.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Libraries/IndyRequest.h"
#include "integration/Datasnap.h"
#include "platform/db/Dataset.h"
#include "platform/json/Json.h"

namespace qvor::integracao {

enum class TipoDS { String, Integer, Double, Currency, Boolean, DateTime, OleVariant, JSONArray, Object, DataSet };
const char* NomeTipoDS(TipoDS t);

// A fixed-point amount: the value times 10000.
struct Moeda {
    int64_t decimilesimos = 0;
};
// Days since 30 December 1899, the fraction being the time of day.
struct DataHoraDS {
    double dias = 0;
};

// A value of the contract as it travels: its type and its JSON form (Currency as the 64-bit count of
// ten-thousandths, TDateTime as the number of days, a nil object as null, a data set as an array of
// records of text fields).
class ValorDS {
public:
    static ValorDS Texto(std::string v);
    static ValorDS Inteiro(int32_t v);
    static ValorDS Real(double v);
    static ValorDS Monetario(Moeda v);
    static ValorDS Logico(bool v);
    static ValorDS DataHora(DataHoraDS v);
    static ValorDS Variante(json::JsonPtr v);  // nullptr: null
    static ValorDS ArrayJson(json::JsonPtr v);
    static ValorDS Objeto(const libraries::IObjetoJson* v);  // nullptr: null
    static ValorDS Dados(db::Dataset* v);                    // nullptr: null

    TipoDS Tipo() const { return tipo_; }
    const json::JsonValue& Json() const { return *json_; }
    std::string AsTexto() const;
    int32_t AsInteiro() const;
    double AsReal() const;
    Moeda AsMoeda() const;
    bool AsLogico() const;
    DataHoraDS AsDataHora() const;
    json::JsonPtr AsJson() const { return json_->Clone(); }

    ValorDS(TipoDS tipo, json::JsonPtr json) : tipo_(tipo), json_(std::move(json)) {}
    ValorDS(const ValorDS& o) : tipo_(o.tipo_), json_(o.json_->Clone()) {}
    ValorDS& operator=(const ValorDS& o) {
        tipo_ = o.tipo_;
        json_ = o.json_->Clone();
        return *this;
    }

private:
    TipoDS tipo_;
    json::JsonPtr json_;
};

struct ParametroQXA7 {
    std::string nome;
    TipoDS tipo;
    bool var = false;
};
struct MetodoQXA7 {
    char modulo;  // 'F' financial only, 'P' principal only, 'C' both
    std::string nome;
    std::optional<TipoDS> resultado;
    std::vector<ParametroQXA7> parametros;
};
// The catalogue, in the data file's order.
const std::vector<MetodoQXA7>& CatalogoQXA7();

// A statement written in the program: only a string literal builds one.
class TextoSQLConstante {
public:
    template <std::size_t N>
    consteval TextoSQLConstante(const char (&texto)[N]) : texto_(texto) {}
    const char* Texto() const { return texto_; }

private:
    const char* texto_;
};

class TDSProxyBase {
public:
    TDSProxyBase(const TDSProxyBase&) = delete;
    TDSProxyBase& operator=(const TDSProxyBase&) = delete;
    virtual ~TDSProxyBase() = default;

    // Any method of this proxy's module by name: `parametros` in declaration order, each of its
    // declared type; the "var" ones are overwritten with the server's values. The result (none for a
    // method without one) comes back.
    std::optional<ValorDS> Chama(const std::string& metodo, std::vector<ValorDS>& parametros);
    // The commands made so far (one per method called).
    int Comandos() const { return static_cast<int>(comandos_.size()); }
    const std::string& Modulo() const { return modulo_; }
    bool InstanceOwner() const { return FInstanceOwner; }

    // Published by both modules, each proxy sending them to its own.
    void DSServerModuleDestroy(const libraries::IObjetoJson* Sender);
    void DSServerModuleCreate(const libraries::IObjetoJson* Sender);
    void sqlAuxAfterClose(db::Dataset* DataSet);
    void sqlAuxBeforeOpen(db::Dataset* DataSet);
    std::string _GetVersao();
    json::JsonPtr _CarregaEmpresa(const std::string& Empresa);
    DataHoraDS _GetHorario();
    json::JsonPtr _Consultas(TextoSQLConstante vSQL);
    int32_t _ExecDiretoLOG(TextoSQLConstante vSQL);
    int32_t _ExecDireto(TextoSQLConstante vSQL);

protected:
    TDSProxyBase(TConexaoDatasnap* conexao, bool instanceOwner, std::string modulo, char letra);
    std::optional<ValorDS> Executa(const MetodoQXA7& metodo, std::vector<ValorDS>& parametros);
    const MetodoQXA7& Metodo(const std::string& nome) const;

private:
    struct Comando {
        std::string texto;
        bool preparado = false;
    };
    TConexaoDatasnap* FDBXConnection;
    bool FInstanceOwner;
    std::string modulo_;
    char letra_;
    std::map<std::string, std::unique_ptr<Comando>> comandos_;
};

class TdtmFinanceiroClient : public TDSProxyBase {
public:
    explicit TdtmFinanceiroClient(TConexaoDatasnap* conexao, bool instanceOwner = true)
        : TDSProxyBase(conexao, instanceOwner, "TdtmFinanceiro", 'F') {}

    Moeda _CalculaMultaT(const std::string& Empresa, const std::string& CNPJ, json::JsonPtr dMulta,
                         json::JsonPtr dFeriados, const std::string& recprincipal, const std::string& modulo,
                         const std::string& dtaVenc, const std::string& DtaPagto, Moeda Valor);
    std::string _RecuperaBoletoWEBFX(const std::string& Empresa, const std::string& CNPJ, const std::string& Divida,
                                     const std::string& CaminhoPDF, const std::string& NomePDF,
                                     const std::string& Usuario, int32_t TipoGuia, std::string& Barra);
    bool _VerificaContribuintes(const std::vector<std::string>& quinzeTextos, std::string& Cadastro, std::string& Modulo,
                                std::string& Codcnt);
    json::JsonPtr _AnaliseArrecadacao(const std::string& Empresa, const std::string& datamovimento,
                                      const std::string& Tipo, bool AnoDivida);
};

class TdtmPrincipalClient : public TDSProxyBase {
public:
    explicit TdtmPrincipalClient(TConexaoDatasnap* conexao, bool instanceOwner = true)
        : TDSProxyBase(conexao, instanceOwner, "TdtmPrincipal", 'P') {}

    json::JsonPtr _RecuperaCNT(const std::string& Empresa, const std::string& COD);
    int32_t _AtualizaContribuinte(json::JsonPtr vDados, std::string& CodCNT);
};

}  // namespace qvor::integracao
