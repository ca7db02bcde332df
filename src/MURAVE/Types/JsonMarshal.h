#pragma once
// Writes a document model object as a tree of the JSON document model.
//
//   TJSONMarshal m;                        // owns a new TJSONConverter, registers the JSON-value converters
//   m.DateTimeIsUTC = true; m.DateFormat = TJsonDateFormat::ISO8601; ...
//   qvor::json::JsonPtr doc = m.Marshal(&edital);   // the tree belongs to the caller
//   for (auto& caminho : m.DatasZeradas()) ...      // marked members holding the zero date
//
// A model class describes its members (name, kind, required mark) in a table of its own, built with
// Membro(...) over its fields in declaration order (see TClasseModelo). Writing rules:
// - members in declaration order; names by IdentCase (camel lower-cases the first letter only);
// - integers as decimal digits; doubles in the general form of the document format with ".0" added
//   when the text holds neither "." nor "E"; Booleans; strings; characters (the zero character gives "");
//   arrays element by element; nested objects; an absent object is null;
// - dates by DateFormat: ISO 8601 writes "%.4d-%.2d-%.2d" (the zero date is "1899-12-30");
// - a member whose value is empty (0, "", [], {}, "1899-12-30") is left out unless it carries the
//   required mark; the rule works bottom-up and never removes array elements or the outermost object.
// Failures raise EConversaoJson with the system's English texts; the sink is then cleared.
// A marshaller is used by one thread at a time; the converter registry is guarded by its own lock.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/db/DateTime.h"
#include "platform/json/Json.h"

namespace qvor::murave::types {

// A calendar date held by a model member (the day serial of the data layer; 0 is the zero date).
struct TData {
    db::TDateTime valor = 0.0;
};

class EConversaoJson : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

enum class TTipoValor {
    Inteiro,      // 32-bit
    Inteiro64,
    Real,
    Logico,
    Caractere,
    Texto,
    Data,
    Bytes,        // a byte array
    Objeto,       // a nested model object (or none)
    Lista,        // an array of values of one kind
};

class TObjetoModelo;

// One member's value as the writer sees it.
struct TValor {
    TTipoValor tipo = TTipoValor::Inteiro;
    std::int64_t inteiro = 0;
    double real = 0.0;
    bool logico = false;
    std::string texto;                       // Texto, Caractere (one character or none)
    TData data;
    std::vector<std::uint8_t> bytes;
    const TObjetoModelo* objeto = nullptr;   // Objeto: nullptr for none
    std::vector<TValor> itens;               // Lista
};

enum class TConverterType { ctObjects, ctStrings, ctTypeObjects, ctTypeStrings, ctObject, ctString, ctTypeObject, ctTypeString };
const char* NomeConverterType(TConverterType tipo);
bool IsTypeConverter(TConverterType tipo);

class TConverter;

// Writes one member or one object of a class in a form of its own (the interceptor of a date,
// bytes or a class named by its description). Only the writing direction exists.
class TJSONInterceptor {
public:
    virtual ~TJSONInterceptor() = default;
    TConverterType ConverterType = TConverterType::ctString;
    TConverterType ReverterType = TConverterType::ctString;
    bool MarshalOwner = false;
    // String kinds: the text written.
    virtual std::string StringConverter(const TValor& valor) const;
    // Object kinds: the JSON object written.
    virtual json::JsonPtr ObjectConverter(const TValor& valor) const;
};

class TDateTimeInterceptor : public TJSONInterceptor {
public:
    bool DateTimeIsUTC = true;
};
class TISODateTimeInterceptor : public TDateTimeInterceptor {
public:
    TISODateTimeInterceptor() { ConverterType = ReverterType = TConverterType::ctString; }
    std::string StringConverter(const TValor& valor) const override;
};
class TUnixDateTimeInterceptor : public TDateTimeInterceptor {
public:
    TUnixDateTimeInterceptor() { ConverterType = ReverterType = TConverterType::ctString; }
    std::string StringConverter(const TValor& valor) const override;
    std::int64_t SegundosUnix(const TValor& valor) const;
};
// {"$date": milliseconds since 1970}
class TMongoDateTimeInterceptor : public TUnixDateTimeInterceptor {
public:
    TMongoDateTimeInterceptor() { ConverterType = ReverterType = TConverterType::ctObject; }
    json::JsonPtr ObjectConverter(const TValor& valor) const override;
};
// {"__type": "Date", "iso": "YYYY-MM-DDTHH:MM:SS.zzzZ"}
class TParseDateTimeInterceptor : public TUnixDateTimeInterceptor {
public:
    TParseDateTimeInterceptor() { ConverterType = ReverterType = TConverterType::ctObject; }
    json::JsonPtr ObjectConverter(const TValor& valor) const override;
};
class TBase64BytesInterceptor : public TJSONInterceptor {
public:
    TBase64BytesInterceptor() { ConverterType = ReverterType = TConverterType::ctString; }
    std::string StringConverter(const TValor& valor) const override;
};

// One member of a model class.
struct TMembroModelo {
    std::string campo;                 // the field name
    std::string nomeJson;              // a name fixed by the class (taken verbatim); empty: by IdentCase
    TTipoValor tipo = TTipoValor::Inteiro;
    std::string nomeTipo;              // the member type's name, for messages
    bool obrigatorio = false;          // the required mark
    bool excluido = false;             // never written
    std::shared_ptr<TJSONInterceptor> interceptor;  // named by the member's description
    std::function<TValor(const TObjetoModelo&)> ler;
};

struct TClasseModelo {
    std::string unidade;               // "QVOR.Murave.Models.Fase4.Edital"
    std::string nome;                  // "TEdital"
    std::vector<TMembroModelo> membros;
    std::shared_ptr<TJSONInterceptor> interceptor;  // the whole class written through it
};

// Base of every document model object.
class TObjetoModelo {
public:
    virtual ~TObjetoModelo() = default;
    virtual const TClasseModelo& Classe() const = 0;
};

inline constexpr bool kObrigatorio = true;

// The value kinds the models use, from the field's C++ type.
namespace detail {
template <class T> struct EhPonteiroModelo : std::false_type {};
template <class T> struct EhPonteiroModelo<std::unique_ptr<T>> : std::is_base_of<TObjetoModelo, T> {};

template <class T>
TValor ParaValor(const T& v) {
    TValor r;
    if constexpr (std::is_same_v<T, bool>) { r.tipo = TTipoValor::Logico; r.logico = v; }
    else if constexpr (std::is_same_v<T, char>) { r.tipo = TTipoValor::Caractere; if (v != '\0') r.texto.assign(1, v); }
    else if constexpr (std::is_same_v<T, std::int32_t>) { r.tipo = TTipoValor::Inteiro; r.inteiro = v; }
    else if constexpr (std::is_same_v<T, std::int64_t>) { r.tipo = TTipoValor::Inteiro64; r.inteiro = v; }
    else if constexpr (std::is_same_v<T, double>) { r.tipo = TTipoValor::Real; r.real = v; }
    else if constexpr (std::is_same_v<T, std::string>) { r.tipo = TTipoValor::Texto; r.texto = v; }
    else if constexpr (std::is_same_v<T, TData>) { r.tipo = TTipoValor::Data; r.data = v; }
    else if constexpr (std::is_same_v<T, std::vector<std::uint8_t>>) { r.tipo = TTipoValor::Bytes; r.bytes = v; }
    else if constexpr (EhPonteiroModelo<T>::value) { r.tipo = TTipoValor::Objeto; r.objeto = v.get(); }
    else if constexpr (std::is_pointer_v<T> && std::is_base_of_v<TObjetoModelo, std::remove_cv_t<std::remove_pointer_t<T>>>) {
        r.tipo = TTipoValor::Objeto; r.objeto = v;
    } else {
        r.tipo = TTipoValor::Lista;
        for (const auto& item : v) r.itens.push_back(ParaValor(item));
    }
    return r;
}

template <class T> TTipoValor TipoDe() { return ParaValor(T{}).tipo; }
template <class T> const char* NomeTipoDe() {
    if constexpr (std::is_same_v<T, bool>) return "Boolean";
    else if constexpr (std::is_same_v<T, char>) return "Char";
    else if constexpr (std::is_same_v<T, std::int32_t>) return "Integer";
    else if constexpr (std::is_same_v<T, std::int64_t>) return "Int64";
    else if constexpr (std::is_same_v<T, double>) return "Double";
    else if constexpr (std::is_same_v<T, std::string>) return "string";
    else if constexpr (std::is_same_v<T, TData>) return "TDate";
    else if constexpr (std::is_same_v<T, std::vector<std::uint8_t>>) return "TBytes";
    else if constexpr (EhPonteiroModelo<T>::value || std::is_pointer_v<T>) return "TObject";
    else return "TArray";
}
}  // namespace detail

// A member over a field of the model class C.
template <class C, class T>
TMembroModelo Membro(std::string campo, T C::*ponteiro, bool obrigatorio = false) {
    TMembroModelo m;
    m.campo = std::move(campo);
    m.tipo = detail::TipoDe<T>();
    m.nomeTipo = detail::NomeTipoDe<T>();
    m.obrigatorio = obrigatorio;
    m.ler = [ponteiro](const TObjetoModelo& o) { return detail::ParaValor(static_cast<const C&>(o).*ponteiro); };
    return m;
}

// Events of the writer, received by the sink that builds the tree.
class TConverter {
public:
    enum class TIdentCase { Camel, Upper, Lower, Preserve };
    virtual ~TConverter() = default;
    TIdentCase IdentCase = TIdentCase::Camel;

    virtual json::JsonPtr SerializedData() = 0;  // takes the finished tree out
    virtual void Clear() = 0;
    virtual void OnTypeStart(const std::string& nomeTipo) = 0;
    virtual void OnTypeEnd() = 0;
    virtual void OnFieldStart(const std::string& nome) = 0;
    // Applies the empty-member rule to the pair being closed; answers the value kept (nullptr when
    // the member was left out).
    virtual const json::JsonValue* OnFieldEnd(const std::string& nome, bool obrigatorio) = 0;
    virtual void OnListStart() = 0;
    virtual void OnListEnd() = 0;
    virtual void OnString(const std::string& texto) = 0;
    virtual void OnNumber(const std::string& texto) = 0;
    virtual void OnBoolean(bool valor) = 0;
    virtual void OnNull() = 0;
    virtual void OnValue(json::JsonPtr valor) = 0;  // a ready-made node (an object interceptor's result)
    virtual bool IsConsistent() const = 0;
};

class TJSONConverter : public TConverter {
public:
    TJSONConverter();
    ~TJSONConverter() override;
    json::JsonPtr SerializedData() override;
    void Clear() override;
    void OnTypeStart(const std::string& nomeTipo) override;
    void OnTypeEnd() override;
    void OnFieldStart(const std::string& nome) override;
    const json::JsonValue* OnFieldEnd(const std::string& nome, bool obrigatorio) override;
    void OnListStart() override;
    void OnListEnd() override;
    void OnString(const std::string& texto) override;
    void OnNumber(const std::string& texto) override;
    void OnBoolean(bool valor) override;
    void OnNull() override;
    void OnValue(json::JsonPtr valor) override;
    bool IsConsistent() const override;

private:
    struct Aberto;
    void Anexa(json::JsonPtr no);
    json::JsonPtr raiz_;
    std::vector<Aberto> pilha_;
};

// A converter registered for a field of a class, or for a whole class (field name "*").
struct TConverterEvent {
    std::string FieldClassType;  // unit + "." + class
    std::string FieldName;
    TConverterType ConverterType = TConverterType::ctObject;
    // Field kinds receive the object that holds the field; type kinds the member's object.
    std::function<std::vector<std::shared_ptr<const TObjetoModelo>>(const TObjetoModelo&)> ObjectsConverter;
    std::function<std::vector<std::string>(const TObjetoModelo&)> StringsConverter;
    std::function<std::shared_ptr<const TObjetoModelo>(const TObjetoModelo&)> ObjectConverter;
    std::function<std::string(const TObjetoModelo&)> StringConverter;
};

// Unit, class and field joined by points; empty without a class.
std::string ComposeKey(const std::string& unidade, const std::string& classe, const std::string& campo);

class TConverterRegistry {
public:
    void Registra(const std::string& chave, TConverterEvent evento);  // replaces an earlier entry
    std::shared_ptr<const TConverterEvent> Procura(const std::string& chave) const;
    std::size_t Count() const;

private:
    mutable std::mutex trava_;
    std::map<std::string, std::shared_ptr<const TConverterEvent>> eventos_;
};

enum class TJsonDateFormat { ISO8601, Unix, Mongo, Parse };
enum class TJsonBytesFormat { Array, Base64 };
enum class TJsonMemberSerialization { Fields, PublicProperties, PublishedProperties, AllPublicProperties };

class TJSONMarshal {
public:
    // A new TJSONConverter, owned, and the four JSON-value converters registered.
    TJSONMarshal();
    TJSONMarshal(std::shared_ptr<TConverter> sink);
    // A registry shared with another marshaller: nothing is registered.
    TJSONMarshal(std::shared_ptr<TConverter> sink, std::shared_ptr<TConverterRegistry> registro);

    TJsonDateFormat DateFormat = TJsonDateFormat::ISO8601;
    bool DateTimeIsUTC = true;
    TJsonBytesFormat BytesFormat = TJsonBytesFormat::Array;
    // Only the selection by fields exists; every member of the class's description is a field.
    TJsonMemberSerialization MemberSerialization = TJsonMemberSerialization::Fields;

    TConverter& Converter() { return *sink_; }
    TConverterRegistry& Registry() { return *registro_; }

    // The tree of one object (null for none); raises EConversaoJson.
    json::JsonPtr Marshal(const TObjetoModelo* objeto);
    // Paths ("#.descritor.dataDocumento", "#.itens[2].dataOrcamento") of the marked members of the last
    // Marshal that hold the zero date and were written "1899-12-30".
    const std::vector<std::string>& DatasZeradas() const { return datasZeradas_; }

    void RegisterConverter(const TClasseModelo& classe, const std::string& campo, TConverterEvent evento);
    void RegisterConverter(const TClasseModelo& classe, TConverterEvent evento);  // type level
    void RegisterJSONMarshalled(const TClasseModelo& classe, const std::string& campo, bool escreve);
    void UnregisterJSONMarshalled(const TClasseModelo& classe, const std::string& campo);
    bool ShouldMarshal(const TObjetoModelo& objeto, const TMembroModelo& membro) const;

private:
    void EscreveObjeto(const TObjetoModelo* objeto, const std::string& caminho);
    void EscreveMembro(const TObjetoModelo& dono, const TMembroModelo& membro, const std::string& caminho);
    void EscreveValor(const TValor& valor, const std::string& nomeTipo, const std::string& caminho);
    void EscreveConvertido(TConverterType tipo, const TConverterEvent& evento, const TObjetoModelo& origem,
                           const std::string& caminho);
    void EscreveInterceptado(const TJSONInterceptor& interceptor, const TValor& valor, const std::string& caminho);
    std::string NomeMembro(const TMembroModelo& membro) const;
    std::shared_ptr<TJSONInterceptor> InterceptorDoTipo(const TValor& valor) const;

    std::shared_ptr<TConverter> sink_;
    std::shared_ptr<TConverterRegistry> registro_;
    std::map<std::string, bool> escritos_;  // per-field overrides
    std::vector<std::string> datasZeradas_;
    std::vector<const TObjetoModelo*> emEscrita_;
};

// "%.4d-%.2d-%.2d" of the date's year, month and day.
std::string DataISO(const TData& data);
// The general form of the document format with ".0" when the text holds neither "." nor "E".
std::string NumeroReal(double valor);

}  // namespace qvor::murave::types
