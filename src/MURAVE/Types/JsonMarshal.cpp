/*
 * Turns a model object into a JSON tree in two layers. TJSONMarshal walks the member table of each
 * class and chooses how a value is written; the sink, by default TJSONConverter, receives start,
 * value and end events and builds the nodes on a stack of open levels. Events must nest exactly,
 * because the empty-member rule is applied when a field closes, after its content is complete.
 * Converters come from a lockable registry that marshallers can share, while interceptors come
 * from the class description or the date and bytes settings. A failure is thrown as EConversaoJson
 * and Marshal then empties the sink.
 */
#include "MURAVE/Types/JsonMarshal.h"

#include <cmath>
#include <cstdio>
#include <ctime>

#include "platform/os/FormatoNumero.h"

namespace qvor::murave::types {

namespace {

using json::JsonPtr;
using json::JsonValue;

// Replaces the first "%s" only and returns a text without one unchanged; the value is inserted as
// plain text, so a percent sign in it has no effect.
std::string Formata(const char* modelo, const std::string& valor) {
    std::string r = modelo;
    const auto p = r.find("%s");
    if (p != std::string::npos) r.replace(p, 2, valor);
    return r;
}

[[noreturn]] void Falha(const char* modelo, const std::string& valor = {}) {
    throw EConversaoJson(Formata(modelo, valor));
}

// What DataISO gives for day serial 0. Vazio compares by text, so a string member holding exactly
// this text counts as empty too.
const char* kZeroDate = "1899-12-30";

// Judges the JSON node, not the model value, so one rule covers members written by converters as
// well. Booleans and null fall to the default: false and null are kept.
bool Vazio(const JsonValue& v) {
    switch (v.Type()) {
    case json::JsonType::Number: {
        // Every number the writer makes is an integer or the general form: zero is "0", "0.0" or "-0".
        const std::string& t = v.Text();
        // Zero has no character besides "-", "0" and ".": "-0.0" is empty, while "10" stops at the
        // 1 and "0.5" at the 5.
        return t.find_first_not_of("-0.") == std::string::npos;
    }
    case json::JsonType::String: return v.Text().empty() || v.Text() == kZeroDate;
    case json::JsonType::Array:
    case json::JsonType::Object: return v.Count() == 0;
    default: return false;
    }
}

const std::string kBase64 = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

}  // namespace

const char* NomeConverterType(TConverterType tipo) {
    switch (tipo) {
    case TConverterType::ctObjects: return "ctObjects";
    case TConverterType::ctStrings: return "ctStrings";
    case TConverterType::ctTypeObjects: return "ctTypeObjects";
    case TConverterType::ctTypeStrings: return "ctTypeStrings";
    case TConverterType::ctObject: return "ctObject";
    case TConverterType::ctString: return "ctString";
    case TConverterType::ctTypeObject: return "ctTypeObject";
    case TConverterType::ctTypeString: return "ctTypeString";
    }
    return "";
}

// Type kinds are called with the member's own object, field kinds with the object that holds the
// field; EscreveMembro uses this to refuse a converter registered at the wrong level.
bool IsTypeConverter(TConverterType tipo) {
    return tipo == TConverterType::ctTypeObjects || tipo == TConverterType::ctTypeStrings ||
           tipo == TConverterType::ctTypeObject || tipo == TConverterType::ctTypeString;
}

// Only the day is written, padded with zeros: 5 March 2024 gives "2024-03-05".
std::string DataISO(const TData& data) {
    int ano = 0, mes = 0, dia = 0;
    db::DecodeDate(data.valor, ano, mes, dia);
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.4d-%.2d-%.2d", ano, mes, dia);
    return buf;
}

std::string NumeroReal(double valor) {
    // JSON has no form for NaN or infinity, so they stop the conversion.
    if (!std::isfinite(valor)) Falha("Internal: Type %s is not currently supported", "Double");
    std::string t = os::FormatoNumero::Documento().Geral(valor);
    // Keeps a real recognisable as one: "12" becomes "12.0", while "12.5" or a text with an
    // exponent stays as it is.
    if (t.find('.') == std::string::npos && t.find('E') == std::string::npos) t += ".0";
    return t;
}

// ---- interceptors ----

std::string TJSONInterceptor::StringConverter(const TValor&) const {
    // The base versions only throw. A subclass overrides the one that fits its ConverterType,
    // since EscreveInterceptado picks the method by that kind.
    Falha("Internal: No conversion possible for type: %s", NomeConverterType(ConverterType));
}
json::JsonPtr TJSONInterceptor::ObjectConverter(const TValor&) const {
    Falha("Internal: No conversion possible for type: %s", NomeConverterType(ConverterType));
}

std::string TISODateTimeInterceptor::StringConverter(const TValor& valor) const { return DataISO(valor.data); }

std::int64_t TUnixDateTimeInterceptor::SegundosUnix(const TValor& valor) const {
    // 25569 is the number of days from 1899-12-30 to 1970-01-01. Adding 0.5 before floor rounds to
    // the nearest second, which absorbs the error of a day fraction held in a double: serial
    // 25570.5 gives 1.5 * 86400 = 129600.
    const double segundos = std::floor((valor.data.valor - 25569.0) * 86400.0 + 0.5);
    auto s = static_cast<std::int64_t>(segundos);
    if (!DateTimeIsUTC) {
        // The value is a local time: the seconds since 1970 of that local time.
        std::time_t t = static_cast<std::time_t>(s);
        // gmtime_r splits the seconds without any shift, giving back the wall-clock parts; mktime
        // then reads those parts in the process time zone. Three hours behind UTC, the result is
        // 10800 greater. The -1 lets mktime work out daylight saving for that date.
        std::tm partes{};
        gmtime_r(&t, &partes);
        partes.tm_isdst = -1;
        s = static_cast<std::int64_t>(std::mktime(&partes));
    }
    return s;
}
std::string TUnixDateTimeInterceptor::StringConverter(const TValor& valor) const {
    return std::to_string(SegundosUnix(valor));
}
json::JsonPtr TMongoDateTimeInterceptor::ObjectConverter(const TValor& valor) const {
    auto o = JsonValue::MakeObject();
    // Milliseconds are whole seconds times 1000, and the local-time handling of SegundosUnix
    // applies here too.
    o->AddMember("$date", JsonValue::MakeInteger(SegundosUnix(valor) * 1000));
    return o;
}
json::JsonPtr TParseDateTimeInterceptor::ObjectConverter(const TValor& valor) const {
    auto o = JsonValue::MakeObject();
    o->AddMember("__type", JsonValue::MakeString("Date"));
    o->AddMember("iso", JsonValue::MakeString(db::FormatDateTimeISO(valor.data.valor) + ".000Z"));
    return o;
}
std::string TBase64BytesInterceptor::StringConverter(const TValor& valor) const {
    const auto& b = valor.bytes;
    std::string r;
    for (std::size_t i = 0; i < b.size(); i += 3) {
        // Packs three bytes into 24 bits and cuts them into four six-bit indexes; bytes past the
        // end count as zero and their characters become "=". The single byte 0x4D gives indexes 19
        // and 16, hence "TQ==". An empty array gives an empty string.
        const unsigned n = (b[i] << 16) | (i + 1 < b.size() ? b[i + 1] << 8 : 0) | (i + 2 < b.size() ? b[i + 2] : 0);
        r += kBase64[(n >> 18) & 63];
        r += kBase64[(n >> 12) & 63];
        r += i + 1 < b.size() ? kBase64[(n >> 6) & 63] : '=';
        r += i + 2 < b.size() ? kBase64[n & 63] : '=';
    }
    return r;
}

// ---- the sink ----

struct TJSONConverter::Aberto {
    // One open level of the tree being built. The node pointers are not owned: they point into the
    // tree under raiz_, so the stack must not outlive it.
    enum class Tipo { Objeto, Par, Array } tipo;
    JsonValue* no = nullptr;   // the object or array; for a pair, the object that holds it
    std::string nome;          // a pair's member name
    JsonValue* valor = nullptr;  // a pair's value once attached
};

// Constructor and destructor are defined here because the header only declares Aberto, and the
// vector of it needs the complete type.
TJSONConverter::TJSONConverter() = default;
TJSONConverter::~TJSONConverter() = default;

// Moves the root out, so a second call without a new conversion throws.
json::JsonPtr TJSONConverter::SerializedData() {
    if (!IsConsistent()) Falha("Internal: Conversion failed, converted object is most likely incomplete");
    return std::move(raiz_);
}

void TJSONConverter::Clear() {
    raiz_.reset();
    pilha_.clear();
}

// Single entry point for values: the node becomes the root, the value of the open pair or the next
// array element, depending on the top of the stack. A second root, a second value for one pair, or
// a value placed directly in an object throws.
void TJSONConverter::Anexa(json::JsonPtr no) {
    JsonValue* colocado = nullptr;
    // Read before the node is moved away; afterwards only colocado, the pointer to the attached
    // node, may be used.
    const bool container = no->IsObject() || no->IsArray();
    if (pilha_.empty()) {
        if (raiz_) Falha("Internal: Current context cannot accept a value");
        raiz_ = std::move(no);
        colocado = raiz_.get();
    } else {
        Aberto& topo = pilha_.back();
        if (topo.tipo == Aberto::Tipo::Par) {
            if (topo.valor) Falha("Internal: Current context cannot accept a value");
            colocado = topo.no->AddMember(topo.nome, std::move(no));
            topo.valor = colocado;
        } else if (topo.tipo == Aberto::Tipo::Array) {
            colocado = topo.no->Append(std::move(no));
        } else {
            Falha("Internal: Current context cannot accept a value");
        }
    }
    // A container stays open and receives what follows; scalars are never pushed. While writing
    // {"itens":[1]} the stack grows to object, pair, array; OnListEnd, OnFieldEnd and OnTypeEnd
    // then pop one level each.
    if (container) {
        pilha_.push_back({colocado->IsObject() ? Aberto::Tipo::Objeto : Aberto::Tipo::Array, colocado, {}, nullptr});
    }
}

void TJSONConverter::OnTypeStart(const std::string&) { Anexa(JsonValue::MakeObject()); }

void TJSONConverter::OnTypeEnd() {
    if (pilha_.empty() || pilha_.back().tipo != Aberto::Tipo::Objeto)
        Falha("Internal: Object context expected when processing a pair");
    pilha_.pop_back();
}

// The pair remembers the enclosing object and the name, but nothing is added to that object until
// a value arrives.
void TJSONConverter::OnFieldStart(const std::string& nome) {
    if (pilha_.empty()) Falha("Internal: Current context cannot accept a pair");
    if (pilha_.back().tipo != Aberto::Tipo::Objeto) Falha("Internal: Object context expected when processing a pair");
    pilha_.push_back({Aberto::Tipo::Par, pilha_.back().no, nome, nullptr});
}

// Closes the pair on top, which must bear the same name; any container left open inside it would
// be on top instead and raise the error.
const json::JsonValue* TJSONConverter::OnFieldEnd(const std::string& nome, bool obrigatorio) {
    if (pilha_.empty() || pilha_.back().tipo != Aberto::Tipo::Par || pilha_.back().nome != nome)
        Falha("Internal: Field %s conversion is incomplete", nome);
    // Copied because the pop destroys the stack entry.
    Aberto par = pilha_.back();
    pilha_.pop_back();
    if (!par.valor) {
        if (obrigatorio) Falha("Internal: Field %s has no serialized value", nome);
        return nullptr;
    }
    // Inner fields close before outer ones, so a nested object whose members were all dropped has
    // Count 0 by now and is dropped in turn. An array holding one empty object has Count 1 and
    // stays.
    if (!obrigatorio && Vazio(*par.valor)) {
        par.no->RemoveMember(nome);
        return nullptr;
    }
    return par.valor;
}

void TJSONConverter::OnListStart() { Anexa(JsonValue::MakeArray()); }

void TJSONConverter::OnListEnd() {
    if (pilha_.empty()) Falha("Internal: Array expected instead of nil");
    if (pilha_.back().tipo != Aberto::Tipo::Array)
        Falha("Internal: Array expected instead of %s", pilha_.back().tipo == Aberto::Tipo::Objeto ? "TJSONObject" : "TJSONPair");
    pilha_.pop_back();
}

void TJSONConverter::OnString(const std::string& texto) { Anexa(JsonValue::MakeString(texto)); }
void TJSONConverter::OnNumber(const std::string& texto) { Anexa(JsonValue::MakeNumberText(texto)); }
void TJSONConverter::OnBoolean(bool valor) { Anexa(JsonValue::MakeBool(valor)); }
void TJSONConverter::OnNull() { Anexa(JsonValue::MakeNull()); }

// Anexa leaves a container open, so it is popped here at once; otherwise the next OnFieldEnd would
// find the container instead of its pair.
void TJSONConverter::OnValue(json::JsonPtr valor) {
    // A finished node: attached whole, never left open.
    const auto antes = pilha_.size();
    const bool container = valor->IsObject() || valor->IsArray();
    Anexa(std::move(valor));
    if (container && pilha_.size() > antes) pilha_.pop_back();
}

// A null or scalar root also counts as complete, so marshalling no object yields a valid null
// tree.
bool TJSONConverter::IsConsistent() const { return raiz_ != nullptr && pilha_.empty(); }

// ---- registry ----

std::string ComposeKey(const std::string& unidade, const std::string& classe, const std::string& campo) {
    if (classe.empty()) return {};
    // With "*" as the field this is the class-wide key, such as "System.JSON.TJSONArray.*".
    return unidade + "." + classe + "." + campo;
}

void TConverterRegistry::Registra(const std::string& chave, TConverterEvent evento) {
    std::lock_guard<std::mutex> g(trava_);
    eventos_[chave] = std::make_shared<const TConverterEvent>(std::move(evento));
}

// Hands out shared ownership, so an event found here stays alive even if another thread replaces
// the entry. The lock covers only the lookup; the converter itself runs outside it.
std::shared_ptr<const TConverterEvent> TConverterRegistry::Procura(const std::string& chave) const {
    std::lock_guard<std::mutex> g(trava_);
    auto it = eventos_.find(chave);
    return it == eventos_.end() ? nullptr : it->second;
}

std::size_t TConverterRegistry::Count() const {
    std::lock_guard<std::mutex> g(trava_);
    return eventos_.size();
}

// ---- the marshaller ----

namespace {
// The JSON-value converters: they apply to JSON values and string builders held by a model.
void RegistraConversoresJson(TConverterRegistry& r) {
    // Type kinds under the "*" key, because the class-wide lookup in EscreveMembro refuses field
    // kinds.
    const struct { const char* unidade; const char* classe; TConverterType tipo; } kConversores[] = {
        {"System.JSON", "TJSONObject", TConverterType::ctTypeObjects},
        {"System.JSON", "TJSONArray", TConverterType::ctTypeObjects},
        {"System.JSON", "TJSONString", TConverterType::ctTypeObject},
        {"System.SysUtils", "TStringBuilder", TConverterType::ctTypeString},
    };
    for (const auto& c : kConversores) {
        TConverterEvent e;
        e.FieldClassType = std::string(c.unidade) + "." + c.classe;
        e.FieldName = "*";
        e.ConverterType = c.tipo;
        r.Registra(ComposeKey(c.unidade, c.classe, "*"), std::move(e));
    }
}
}  // namespace

TJSONMarshal::TJSONMarshal() : TJSONMarshal(std::make_shared<TJSONConverter>()) {}

TJSONMarshal::TJSONMarshal(std::shared_ptr<TConverter> sink)
    : sink_(std::move(sink)), registro_(std::make_shared<TConverterRegistry>()) {
    RegistraConversoresJson(*registro_);
}

// Sharing the registry shares registered converters only; the per-field overrides in escritos_
// stay with each marshaller.
TJSONMarshal::TJSONMarshal(std::shared_ptr<TConverter> sink, std::shared_ptr<TConverterRegistry> registro)
    : sink_(std::move(sink)), registro_(std::move(registro)) {}

void TJSONMarshal::RegisterConverter(const TClasseModelo& classe, const std::string& campo, TConverterEvent evento) {
    // Both names are overwritten from the arguments, so a stored event agrees with its key
    // whatever the caller put there.
    evento.FieldClassType = classe.unidade + "." + classe.nome;
    evento.FieldName = campo;
    registro_->Registra(ComposeKey(classe.unidade, classe.nome, campo), std::move(evento));
}

void TJSONMarshal::RegisterConverter(const TClasseModelo& classe, TConverterEvent evento) {
    RegisterConverter(classe, "*", std::move(evento));
}

// An override has three states: true writes the field, false leaves it out, and no entry falls
// back to the class description. Unregistering restores the last.
void TJSONMarshal::RegisterJSONMarshalled(const TClasseModelo& classe, const std::string& campo, bool escreve) {
    escritos_[ComposeKey(classe.unidade, classe.nome, campo)] = escreve;
}

void TJSONMarshal::UnregisterJSONMarshalled(const TClasseModelo& classe, const std::string& campo) {
    escritos_.erase(ComposeKey(classe.unidade, classe.nome, campo));
}

// The order matters: FRefCount is refused before anything else, and an override is consulted
// before excluido, so it can bring back an excluded member.
bool TJSONMarshal::ShouldMarshal(const TObjetoModelo& objeto, const TMembroModelo& membro) const {
    if (membro.campo == "FRefCount") return false;
    const auto& c = objeto.Classe();
    auto it = escritos_.find(ComposeKey(c.unidade, c.nome, membro.campo));
    if (it != escritos_.end()) return it->second;
    if (membro.excluido) return false;
    return static_cast<bool>(membro.ler);
}

// A name fixed by the class wins over IdentCase. Only ASCII letters change case; Camel turns
// "CodigoEdital" into "codigoEdital". Registry and override keys use the field name, not this
// result.
std::string TJSONMarshal::NomeMembro(const TMembroModelo& membro) const {
    if (!membro.nomeJson.empty()) return membro.nomeJson;
    std::string n = membro.campo;
    switch (sink_->IdentCase) {
    case TConverter::TIdentCase::Camel:
        if (!n.empty() && n[0] >= 'A' && n[0] <= 'Z') n[0] = static_cast<char>(n[0] - 'A' + 'a');
        break;
    case TConverter::TIdentCase::Upper:
        for (char& ch : n) if (ch >= 'a' && ch <= 'z') ch = static_cast<char>(ch - 'a' + 'A');
        break;
    case TConverter::TIdentCase::Lower:
        for (char& ch : n) if (ch >= 'A' && ch <= 'Z') ch = static_cast<char>(ch - 'A' + 'a');
        break;
    case TConverter::TIdentCase::Preserve: break;
    }
    return n;
}

// Builds the interceptor anew for each value, so it follows the current settings. A null result
// means the value is written in its plain form, as with bytes in Array format.
std::shared_ptr<TJSONInterceptor> TJSONMarshal::InterceptorDoTipo(const TValor& valor) const {
    if (valor.tipo == TTipoValor::Data) {
        std::shared_ptr<TDateTimeInterceptor> i;
        switch (DateFormat) {
        case TJsonDateFormat::ISO8601: i = std::make_shared<TISODateTimeInterceptor>(); break;
        case TJsonDateFormat::Unix: i = std::make_shared<TUnixDateTimeInterceptor>(); break;
        case TJsonDateFormat::Mongo: i = std::make_shared<TMongoDateTimeInterceptor>(); break;
        case TJsonDateFormat::Parse: i = std::make_shared<TParseDateTimeInterceptor>(); break;
        }
        i->DateTimeIsUTC = DateTimeIsUTC;
        return i;
    }
    if (valor.tipo == TTipoValor::Bytes && BytesFormat == TJsonBytesFormat::Base64)
        return std::make_shared<TBase64BytesInterceptor>();
    return nullptr;
}

// State from the previous run is dropped first, so DatasZeradas describes this call alone. The
// root path "#" is the prefix of every recorded path.
json::JsonPtr TJSONMarshal::Marshal(const TObjetoModelo* objeto) {
    datasZeradas_.clear();
    emEscrita_.clear();
    sink_->Clear();
    try {
        EscreveObjeto(objeto, "#");
        if (!sink_->IsConsistent()) Falha("Internal: Conversion failed, converted object is most likely incomplete");
        auto r = sink_->SerializedData();
        sink_->Clear();
        return r;
    } catch (...) {
        // An exception skips the closing events and pops, so the sink and the list of open objects
        // are emptied here before it goes on to the caller.
        sink_->Clear();
        emEscrita_.clear();
        throw;
    }
}

void TJSONMarshal::EscreveObjeto(const TObjetoModelo* objeto, const std::string& caminho) {
    if (!objeto) {
        sink_->OnNull();
        return;
    }
    const TClasseModelo& classe = objeto->Classe();
    // A class with an interceptor is written whole through it; its member table is not walked.
    if (classe.interceptor) {
        TValor v;
        v.tipo = TTipoValor::Objeto;
        v.objeto = objeto;
        EscreveInterceptado(*classe.interceptor, v, caminho);
        return;
    }
    // Lists the objects whose members are being written, outermost first; EscreveMembro searches
    // it to stop cycles.
    emEscrita_.push_back(objeto);
    sink_->OnTypeStart(classe.nome);
    for (const auto& membro : classe.membros) {
        if (!ShouldMarshal(*objeto, membro)) continue;
        EscreveMembro(*objeto, membro, caminho + "." + NomeMembro(membro));
    }
    sink_->OnTypeEnd();
    emEscrita_.pop_back();
}

// The first match decides the form: a converter registered for the field, the member's own
// interceptor, the date or bytes settings, a converter for the object's class, then the plain
// value.
void TJSONMarshal::EscreveMembro(const TObjetoModelo& dono, const TMembroModelo& membro, const std::string& caminho) {
    const TValor valor = membro.ler(dono);
    if (valor.tipo == TTipoValor::Objeto && valor.objeto) {
        // Checks every open ancestor, not just the holder: if A holds B and B points back to A,
        // that member of B is skipped. This happens before OnFieldStart, so no pair is left open
        // in the sink.
        for (const auto* aberto : emEscrita_)
            if (aberto == valor.objeto) return;  // the object holding itself is not written again
    }
    const std::string nome = NomeMembro(membro);
    const auto& classe = dono.Classe();
    sink_->OnFieldStart(nome);
    if (auto evento = registro_->Procura(ComposeKey(classe.unidade, classe.nome, membro.campo))) {
        if (IsTypeConverter(evento->ConverterType))
            Falha("Internal: No conversion possible for type: %s", NomeConverterType(evento->ConverterType));
        EscreveConvertido(evento->ConverterType, *evento, dono, caminho);
    } else if (membro.interceptor) {
        // A type interceptor works on an object, so it is refused for other kinds and for an
        // absent object.
        if (IsTypeConverter(membro.interceptor->ConverterType) &&
            (valor.tipo != TTipoValor::Objeto || !valor.objeto))
            Falha("Field attribute should provide a field interceptor instead of a type one on field %s", membro.nomeTipo);
        EscreveInterceptado(*membro.interceptor, valor, caminho);
    } else if (auto i = InterceptorDoTipo(valor)) {
        EscreveInterceptado(*i, valor, caminho);
    } else if (valor.tipo == TTipoValor::Objeto && valor.objeto) {
        // The key comes from the object's actual class, which may be derived from the declared
        // member type.
        const auto& c = valor.objeto->Classe();
        if (auto evento = registro_->Procura(ComposeKey(c.unidade, c.nome, "*"))) {
            if (!IsTypeConverter(evento->ConverterType))
                Falha("Internal: No conversion possible for type: %s", NomeConverterType(evento->ConverterType));
            EscreveConvertido(evento->ConverterType, *evento, *valor.objeto, caminho);
        } else {
            EscreveObjeto(valor.objeto, caminho);
        }
    } else {
        EscreveValor(valor, membro.nomeTipo, caminho);
    }
    // Returns null when the empty rule dropped the member, so a zero date is recorded only if it
    // was required. The test on the value kind keeps out string members that hold the same text.
    const JsonValue* escrito = sink_->OnFieldEnd(nome, membro.obrigatorio);
    if (escrito && valor.tipo == TTipoValor::Data && escrito->IsString() && escrito->Text() == kZeroDate)
        datasZeradas_.push_back(caminho);
}

// Writes a plain value or, by recursion, each element of a list. nomeTipo serves only the error
// message.
void TJSONMarshal::EscreveValor(const TValor& valor, const std::string& nomeTipo, const std::string& caminho) {
    switch (valor.tipo) {
    case TTipoValor::Inteiro:
    case TTipoValor::Inteiro64: sink_->OnNumber(std::to_string(valor.inteiro)); break;
    case TTipoValor::Real: sink_->OnNumber(NumeroReal(valor.real)); break;
    case TTipoValor::Logico: sink_->OnBoolean(valor.logico); break;
    case TTipoValor::Caractere:
    case TTipoValor::Texto: sink_->OnString(valor.texto); break;
    case TTipoValor::Objeto: EscreveObjeto(valor.objeto, caminho); break;
    case TTipoValor::Data:
    case TTipoValor::Bytes:
        // Dates always get an interceptor, so the other branch is for bytes in Array format: 1 and
        // 255 become [1,255].
        if (auto i = InterceptorDoTipo(valor)) {
            EscreveInterceptado(*i, valor, caminho);
        } else {
            sink_->OnListStart();
            for (auto b : valor.bytes) sink_->OnNumber(std::to_string(b));
            sink_->OnListEnd();
        }
        break;
    case TTipoValor::Lista:
        // Object elements go straight to EscreveObjeto, so a class interceptor applies to them but
        // a class-wide registered converter is not looked up.
        sink_->OnListStart();
        for (std::size_t i = 0; i < valor.itens.size(); ++i)
            EscreveValor(valor.itens[i], nomeTipo, caminho + "[" + std::to_string(i) + "]");
        sink_->OnListEnd();
        break;
    default: Falha("Internal: Type %s is not currently supported", nomeTipo);
    }
    // A path ending in "]" marks a list element. Elements do not close a field of their own, so
    // their zero dates are recorded here; single date members are recorded in EscreveMembro.
    if (valor.tipo == TTipoValor::Data && caminho.back() == ']' && DateFormat == TJsonDateFormat::ISO8601 &&
        DataISO(valor.data) == kZeroDate)
        datasZeradas_.push_back(caminho);
}

// The converter's result replaces the value: returned objects are walked by their own member
// tables, with null for an absent one. A kind whose matching function is not set throws.
void TJSONMarshal::EscreveConvertido(TConverterType tipo, const TConverterEvent& evento, const TObjetoModelo& origem,
                                     const std::string& caminho) {
    switch (tipo) {
    case TConverterType::ctObjects:
    case TConverterType::ctTypeObjects: {
        if (!evento.ObjectsConverter) Falha("Internal: No conversion possible for type: %s", NomeConverterType(tipo));
        // The local keeps the returned objects alive while they are written, since emEscrita_
        // holds bare pointers to them.
        const auto objetos = evento.ObjectsConverter(origem);
        sink_->OnListStart();
        for (std::size_t i = 0; i < objetos.size(); ++i)
            EscreveObjeto(objetos[i].get(), caminho + "[" + std::to_string(i) + "]");
        sink_->OnListEnd();
        break;
    }
    case TConverterType::ctStrings:
    case TConverterType::ctTypeStrings: {
        if (!evento.StringsConverter) Falha("Internal: No conversion possible for type: %s", NomeConverterType(tipo));
        sink_->OnListStart();
        for (const auto& s : evento.StringsConverter(origem)) sink_->OnString(s);
        sink_->OnListEnd();
        break;
    }
    case TConverterType::ctObject:
    case TConverterType::ctTypeObject: {
        if (!evento.ObjectConverter) Falha("Internal: No conversion possible for type: %s", NomeConverterType(tipo));
        const auto objeto = evento.ObjectConverter(origem);
        EscreveObjeto(objeto.get(), caminho);
        break;
    }
    case TConverterType::ctString:
    case TConverterType::ctTypeString:
        if (!evento.StringConverter) Falha("Internal: No conversion possible for type: %s", NomeConverterType(tipo));
        sink_->OnString(evento.StringConverter(origem));
        break;
    }
}

// Interceptors give one text or one finished node, which goes through OnValue so that it is not
// left open; the list kinds throw.
void TJSONMarshal::EscreveInterceptado(const TJSONInterceptor& interceptor, const TValor& valor, const std::string&) {
    switch (interceptor.ConverterType) {
    case TConverterType::ctString:
    case TConverterType::ctTypeString: sink_->OnString(interceptor.StringConverter(valor)); break;
    case TConverterType::ctObject:
    case TConverterType::ctTypeObject: sink_->OnValue(interceptor.ObjectConverter(valor)); break;
    default: Falha("Internal: No conversion possible for type: %s", NomeConverterType(interceptor.ConverterType));
    }
}

}  // namespace qvor::murave::types
