/*
 * Holds a JSON tree whose numbers keep the text they were written with, and reads and writes it.
 * Reading goes over the text twice: a scan first collects the number tokens and the size of each
 * container, then the library's event parser drives a builder that uses both lists in the same
 * order as its events. So the scan must run first, on the same text, and the two must agree on
 * order. Errors come back as Portuguese messages with line and column, or as an exception from the
 * throwing entry. Writing is one recursive walk with switches for indentation and ASCII-only
 * output.
 */
#include "platform/json/Json.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <cstdio>

namespace qvor::json {

// Starts the lifetime of the one storage member that belongs to the type: items_, members_ or
// text_. The destructor picks the member to destroy by type_ again, so type_ must not change once
// the node exists. A new container type needs its case in both switches and in Clone.
JsonValue::JsonValue(JsonType type) : type_(type) {
    switch (type) {
        case JsonType::Array: new (&items_) std::vector<JsonPtr>(); break;
        case JsonType::Object: new (&members_) std::vector<JsonMember>(); break;
        default: new (&text_) std::string(); break;
    }
}

// Must mirror the constructor's switch: destroying a member that was never built is undefined
// behaviour. Children go with their container, one level of recursion for each level of nesting.
JsonValue::~JsonValue() {
    switch (type_) {
        case JsonType::Array: items_.~vector(); break;
        case JsonType::Object: members_.~vector(); break;
        default: text_.~basic_string(); break;
    }
}

// A static object rather than a temporary, so that the reference returned stays valid after the
// call.
const std::string& JsonValue::EmptyText() {
    static const std::string empty;
    return empty;
}

const std::vector<JsonPtr>& JsonValue::EmptyItems() {
    static const std::vector<JsonPtr> empty;
    return empty;
}

const std::vector<JsonMember>& JsonValue::EmptyMembers() {
    static const std::vector<JsonMember> empty;
    return empty;
}

JsonPtr JsonValue::MakeNull() { return std::make_unique<JsonValue>(); }

// The literal is kept as text, so Write puts it out by the same branch as a number.
JsonPtr JsonValue::MakeBool(bool value) {
    JsonPtr v(new JsonValue(value ? JsonType::True : JsonType::False));
    v->text_ = value ? "true" : "false";
    return v;
}

JsonPtr JsonValue::MakeString(std::string value) {
    JsonPtr v(new JsonValue(JsonType::String));
    v->text_ = std::move(value);
    return v;
}

// The text is not checked here and Write puts it out unchanged, so the caller must pass a valid
// JSON number. In return "1E2" or a number of forty digits keeps its form and precision.
JsonPtr JsonValue::MakeNumberText(std::string text) {
    JsonPtr v(new JsonValue(JsonType::Number));
    v->text_ = std::move(text);
    return v;
}

// Goes through decimal text and never through a double, so all 64-bit values stay exact, also
// those beyond 2^53.
JsonPtr JsonValue::MakeInteger(std::int64_t value) { return MakeNumberText(std::to_string(value)); }

JsonPtr JsonValue::MakeArray() { return JsonPtr(new JsonValue(JsonType::Array)); }

JsonPtr JsonValue::MakeObject() { return JsonPtr(new JsonValue(JsonType::Object)); }

// Deep copy by recursion: the new node is made with the same type first, which builds the right
// storage member, and is then filled. The copy shares no node with the source.
JsonPtr JsonValue::Clone() const {
    JsonPtr v(new JsonValue(type_));
    switch (type_) {
        case JsonType::Array:
            v->items_.reserve(items_.size());
            for (const auto& i : items_) v->items_.push_back(i->Clone());
            break;
        case JsonType::Object:
            v->members_.reserve(members_.size());
            for (const auto& m : members_) v->members_.push_back({m.name, m.value->Clone()});
            break;
        default: v->text_ = text_; break;
    }
    return v;
}

// Scalars count 0, just like an empty container, so a caller that must tell them apart has to look
// at the type.
std::size_t JsonValue::Count() const {
    if (type_ == JsonType::Array) return items_.size();
    if (type_ == JsonType::Object) return members_.size();
    return 0;
}

const JsonValue* JsonValue::Item(std::size_t index) const {
    // The type is tested before the size because items_ exists in arrays alone; reading it in
    // another node would be undefined behaviour.
    if (type_ != JsonType::Array || index >= items_.size()) return nullptr;
    return items_[index].get();
}

JsonValue* JsonValue::Item(std::size_t index) {
    // Runs the const overload, so that the bounds and type rules live in one place. The const_cast
    // is allowed because this object is not const here.
    return const_cast<JsonValue*>(static_cast<const JsonValue&>(*this).Item(index));
}

JsonValue* JsonValue::Find(std::string_view name) {
    return const_cast<JsonValue*>(static_cast<const JsonValue&>(*this).Find(name));
}

// The array takes ownership; the pointer returned is for use, not for deletion. It stays valid
// when the vector grows, since growth moves the owning pointers and not the nodes. The item must
// not be null: Clone and Write dereference it without a test.
JsonValue* JsonValue::Append(JsonPtr item) {
    if (type_ != JsonType::Array) throw std::logic_error("JSON: an item can only be appended to an array");
    items_.push_back(std::move(item));
    return items_.back().get();
}

// Linear search with exact, case-sensitive comparison. Names may repeat, and the first wins: in
// {"a":1,"a":2} the name "a" gives 1.
const JsonValue* JsonValue::Find(std::string_view name) const {
    for (const auto& m : Members())
        if (m.name == name) return m.value.get();
    return nullptr;
}

static bool EqualsIgnoreAsciiCase(std::string_view a, std::string_view b) {
    // Equal lengths are required first, which also keeps the index within b.
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

// Takes the first member that matches in any case, even when a later one matches exactly: in
// {"ID":1,"id":2} a search for "id" gives 1 here and 2 with Find.
const JsonValue* JsonValue::FindIgnoreCase(std::string_view name) const {
    for (const auto& m : Members())
        if (EqualsIgnoreAsciiCase(m.name, name)) return m.value.get();
    return nullptr;
}

// Does not look for an existing member of that name: a duplicate is added at the end, and Find
// goes on returning the earlier one. To replace a value, call RemoveMember first.
JsonValue* JsonValue::AddMember(std::string name, JsonPtr value) {
    if (type_ != JsonType::Object) throw std::logic_error("JSON: a member can only be added to an object");
    members_.push_back({std::move(name), std::move(value)});
    return members_.back().value.get();
}

// Removes all members of that name, not just the first, and destroys their values, so pointers to
// them got earlier from Find or AddMember no longer hold.
bool JsonValue::RemoveMember(std::string_view name) {
    bool removed = false;
    if (type_ != JsonType::Object) return false;
    for (auto it = members_.begin(); it != members_.end();) {
        if (it->name == name) {
            // erase returns the element after the removed one, so the iterator must not be
            // advanced as well, or a duplicate right behind it would be skipped.
            it = members_.erase(it);
            removed = true;
        } else {
            ++it;
        }
    }
    return removed;
}

// ---------------------------------------------------------------------------------------------
// Reader

// The reader makes a container's storage for the items or members the scan counted.
struct JsonTreeBuilding {
    // The container must be an array or an object, as anything but an object is treated as an
    // array.
    static void Reserve(JsonValue& container, std::size_t n) {
        if (container.IsObject())
            container.members_.reserve(n);
        else
            container.items_.reserve(n);
    }
};

namespace {

// The SAX interface hands over integers as values only; their text is taken from a scan of the
// number tokens of the input, in document order (so "-0" keeps its sign and "1E2" its form). The same
// scan counts the items or members of each array and object, in the order they open, so that each
// container's storage is made once, at its size, right beside its node: a document read lies in memory
// in the order it is written.
struct NumberToken {
    // Byte offsets in the text given to ScanText, not in the patched copy that TryParse may hand
    // to the parser.
    std::size_t start, length;
};

// Both lists follow document order, sizes by the place where a container opens. For [1,[2,3],{}]
// the numbers are 1, 2, 3 and the sizes 3, 2, 0.
struct TextScan {
    std::vector<NumberToken> numbers;
    std::vector<std::uint32_t> sizes;
};

// Tolerant on purpose of any input: it validates nothing and reports no error, since the parser
// judges the text afterwards. A container that is never closed keeps size 0.
TextScan ScanText(std::string_view text) {
    TextScan out;
    // An open container counts a value when the next comma or its end comes, so that no text counts more
    // values than it holds (a run of commas counts none).
    struct Open {
        // Index in sizes, needed because containers close in another order than they open.
        std::size_t slot;
        std::uint32_t values;
        // Set when something was seen since the last comma and is not yet counted.
        bool pending;
    };
    std::vector<Open> open;
    // May be called several times for one value without counting it twice. In {"a":true} the name,
    // then each letter of true, set the same flag, and the member counts once.
    auto value = [&] {
        if (!open.empty()) open.back().pending = true;
    };
    std::size_t i = 0, n = text.size();
    while (i < n) {
        char c = text[i];
        if (c == '"') {
            value();
            ++i;
            while (i < n && text[i] != '"') {
                // Steps over the escaped character too, so that \" does not end the string. In an
                // unterminated string i may pass n, which simply ends the loops.
                if (text[i] == '\\') ++i;
                ++i;
            }
            ++i;
        } else if (c == '-' || (c >= '0' && c <= '9')) {
            value();
            std::size_t s = i;
            // Takes the longest run of number characters without checking their order, so "1-2" is
            // one token. In valid JSON a number is followed by a delimiter, so the token is then
            // exactly the number.
            while (i < n && (std::isdigit(static_cast<unsigned char>(text[i])) || text[i] == '-' || text[i] == '+' ||
                             text[i] == '.' || text[i] == 'e' || text[i] == 'E'))
                ++i;
            out.numbers.push_back({s, i - s});
        } else {
            if (c == '[' || c == '{') {
                // Marks the value in the parent before the new container is pushed; the other way
                // round the container would count itself as its own first item.
                value();
                open.push_back({out.sizes.size(), 0, false});
                out.sizes.push_back(0);
            } else if (c == ']' || c == '}') {
                if (!open.empty()) {
                    // The last value has no comma after it, so it is added here: [1,2] has 1 from
                    // the comma and 1 still pending, which makes 2.
                    out.sizes[open.back().slot] = open.back().values + (open.back().pending ? 1 : 0);
                    open.pop_back();
                }
            } else if (c == ',') {
                if (!open.empty() && open.back().pending) {
                    ++open.back().values;
                    open.back().pending = false;
                }
            } else if (c != ' ' && c != '\t' && c != '\r' && c != '\n' && c != ':') {
                // Reached by the letters of true, false and null.
                value();
            }
            ++i;
        }
    }
    return out;
}

// A number beyond the range of a double (say 1e400) is valid JSON, but the SAX parser refuses it.
// Such tokens are replaced by 0 in the text handed to the parser; their nodes still get the text as
// written, which is taken from the scan.
bool IsJsonNumber(std::string_view t) {
    // Walks the JSON number grammar once from the left: sign, integer part, fraction, exponent.
    // The token passes only if the walk ends exactly at its end.
    std::size_t i = 0, n = t.size();
    auto digits = [&] {
        std::size_t s = i;
        while (i < n && t[i] >= '0' && t[i] <= '9') ++i;
        return i > s;
    };
    if (i < n && t[i] == '-') ++i;
    // A leading zero must stand alone. For "01" the walk stops after the 0 and the final
    // comparison fails.
    if (i < n && t[i] == '0') ++i;
    else if (!digits()) return false;
    if (i < n && t[i] == '.') {
        ++i;
        if (!digits()) return false;
    }
    if (i < n && (t[i] == 'e' || t[i] == 'E')) {
        ++i;
        if (i < n && (t[i] == '+' || t[i] == '-')) ++i;
        if (!digits()) return false;
    }
    return i == n;
}

// A token that is not a valid number answers false, so it stays in the text and the parser reports
// it instead of it being hidden behind a 0. A tiny number such as 1e-400 does not become infinite
// and is left alone too.
bool OverflowsDouble(std::string_view token) {
    if (!IsJsonNumber(token)) return false;
    // strtod needs a terminated string, which a view into the text does not give.
    std::string t(token);
    char* end = nullptr;
    double v = std::strtod(t.c_str(), &end);
    return std::isinf(v);
}

// Declared ahead for parse_error below. The unnamed namespace blocks of one source file are the
// same namespace, so the definition further down is this function.
std::string DescricaoDoLeitor(const std::string& original);

// Turns parser events into a tree; an event that returns false stops the parse. For {"a":[1.50]}
// start_object makes the root, key keeps "a", start_array adds the list under it and makes it the
// top of the stack, the number takes the scanned text "1.50", and the two end events empty the
// stack.
class TreeBuilder : public nlohmann::json_sax<nlohmann::json> {
public:
    TreeBuilder(std::vector<std::string_view> numbers, std::vector<std::uint32_t> sizes)
        : numbers_(std::move(numbers)), sizes_(std::move(sizes)) {}

    bool null() override { return Put(JsonValue::MakeNull()); }
    bool boolean(bool val) override { return Put(JsonValue::MakeBool(val)); }
    bool number_integer(number_integer_t val) override { return PutNumber([&] { return std::to_string(val); }); }
    bool number_unsigned(number_unsigned_t val) override { return PutNumber([&] { return std::to_string(val); }); }
    bool number_float(number_float_t, const string_t& s) override { return PutNumber([&] { return s; }); }
    // Texts and names are copied, not taken from the reader: each gets storage of its own size, made beside its
    // node, and the reader keeps its buffer for the next one.
    bool string(string_t& val) override { return Put(JsonValue::MakeString(std::string(val))); }
    // Not an event of JSON text, but the base class declares it pure virtual.
    bool binary(binary_t&) override { return Fail("valor binário não é JSON"); }
    bool start_object(std::size_t) override { return Open(JsonValue::MakeObject()); }
    bool key(string_t& val) override {
        // The name waits here until its value is inserted. In {"a":{"b":1}} Open inserts the inner
        // object, and so uses up "a", before "b" overwrites it.
        pendingKey_.assign(val);
        return true;
    }
    bool end_object() override { return Close(); }
    bool start_array(std::size_t) override { return Open(JsonValue::MakeArray()); }
    bool end_array() override { return Close(); }
    bool parse_error(std::size_t position, const std::string&, const nlohmann::detail::exception& ex) override {
        error_ = DescricaoDoLeitor(ex.what());
        position_ = position;
        return false;
    }

    // Gives the tree away and leaves the builder without a root, so call it once, after a
    // successful parse.
    JsonPtr TakeRoot() { return std::move(root_); }
    const std::string& Error() const { return error_; }
    std::size_t Position() const { return position_; }

private:
    template <typename Fallback>
    bool PutNumber(Fallback fallback) {
        // Each number event uses up one token, which keeps nextNumber_ in step with the document.
        // The value the parser computed is ignored: a 1e400 that was replaced arrives as 0, yet
        // its node gets "1e400".
        if (nextNumber_ < numbers_.size()) return Put(JsonValue::MakeNumberText(std::string(numbers_[nextNumber_++])));
        return Put(JsonValue::MakeNumberText(fallback()));
    }
    bool Fail(const std::string& message) {
        if (error_.empty()) error_ = message;
        return false;
    }
    JsonValue* Insert(JsonPtr v) {
        // With no container open the value is the document itself and becomes the root.
        if (stack_.empty()) {
            root_ = std::move(v);
            return root_.get();
        }
        JsonValue* top = stack_.back();
        if (top->IsObject()) return top->AddMember(std::move(pendingKey_), std::move(v));
        return top->Append(std::move(v));
    }
    bool Put(JsonPtr v) {
        Insert(std::move(v));
        return true;
    }
    bool Open(JsonPtr v) {
        // Checked before the node is inserted. The limit also bounds the recursion of Clone, Write
        // and the destructor on trees that were read from text.
        if (static_cast<int>(stack_.size()) >= kMaxJsonDepth)
            return Fail("mais de " + std::to_string(kMaxJsonDepth) + " níveis de objetos e listas, um dentro do outro");
        JsonValue* node = Insert(std::move(v));
        // The scan's count is where the storage is made; were it ever short, the container still grows.
        if (nextSize_ < sizes_.size()) JsonTreeBuilding::Reserve(*node, sizes_[nextSize_++]);
        stack_.push_back(node);
        return true;
    }
    bool Close() {
        // The node already sits in its parent since Open, so closing just makes the parent the top
        // again.
        if (!stack_.empty()) stack_.pop_back();
        return true;
    }

    // Views into the caller's text, which must outlive the parse; each is copied when its node is
    // made.
    std::vector<std::string_view> numbers_;
    std::size_t nextNumber_ = 0;
    std::vector<std::uint32_t> sizes_;
    std::size_t nextSize_ = 0;
    JsonPtr root_;
    // Open containers, outermost first. The pointers do not own: root_ holds the whole tree, and
    // nodes do not move when a parent's vector grows.
    std::vector<JsonValue*> stack_;
    std::string pendingKey_;
    std::string error_;
    std::size_t position_ = 0;
};

}  // namespace

namespace {

// The reader's fault in Portuguese, its own text in parentheses.
std::string DescricaoDoLeitor(const std::string& original) {
    struct Caso {
        const char* trecho;
        const char* descricao;
    };
    // Order matters, as the first fragment found wins. "unexpected end of input" contains
    // "expected end of input", so it must come before it, and the bare "unexpected" must stay last
    // because it would match the more exact messages too.
    static constexpr Caso casos[] = {
        {"unexpected end of input", "o texto termina antes de o valor terminar"},
        {"expected end of input", "há conteúdo depois do fim do valor"},
        {"invalid string", "texto entre aspas inválido"},
        {"invalid number", "número inválido"},
        {"invalid literal", "valor inválido"},
        {"invalid BOM", "marca de ordem de bytes inválida"},
        {"unexpected", "caractere inesperado"},
    };
    std::string descricao = "sintaxe inválida";
    for (const Caso& c : casos)
        if (original.find(c.trecho) != std::string::npos) {
            descricao = c.descricao;
            break;
        }
    return descricao + " (" + original + ")";
}

// "Texto JSON inválido na linha L, coluna C: " and the description (the place where the reader stopped).
std::string ErroNaPosicao(std::string_view text, std::size_t position, const std::string& descricao) {
    const std::size_t fim = std::min(position > 0 ? position - 1 : 0, text.size());
    std::size_t linha = 1, coluna = 1;
    for (std::size_t i = 0; i < fim; ++i) {
        if (text[i] == '\n') {
            ++linha;
            // UTF-8 continuation bytes (10xxxxxx) do not advance the column, so "é" takes one
            // column although it is two bytes.
            coluna = 1;
        } else if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) {
            ++coluna;
        }
    }
    return "Texto JSON inválido na linha " + std::to_string(linha) + ", coluna " + std::to_string(coluna) + ": " +
           descricao;
}

}  // namespace

// Faults in the text are returned in the result, not thrown. The byte order mark goes first, so
// the scan's offsets and the parser's position both count from the byte after it.
JsonParseResult TryParse(std::string_view text) {
    JsonParseResult r;
    if (text.size() >= 3 && static_cast<unsigned char>(text[0]) == 0xEF && static_cast<unsigned char>(text[1]) == 0xBB &&
        static_cast<unsigned char>(text[2]) == 0xBF)
        text.remove_prefix(3);
    TextScan scan = ScanText(text);
    const std::vector<NumberToken>& tokens = scan.numbers;
    std::vector<std::string_view> numbers;
    numbers.reserve(tokens.size());
    // Declared at this level because text may become a view of it below, and it must then live
    // until the parse and the error message are done.
    std::string patched;
    std::size_t copied = 0;
    for (const auto& t : tokens) {
        std::string_view token = text.substr(t.start, t.length);
        numbers.emplace_back(token);
        // Cheap way out for ordinary numbers: without an exponent, fewer than 300 characters stay
        // below 1e300, and a double reaches about 1.8e308. The strtod test is left for the rest.
        if (token.find_first_of("eE") == std::string_view::npos && token.size() < 300) continue;
        if (!OverflowsDouble(token)) continue;
        // Copies what lies between the previous replaced token and this one, then the 0. For
        // [1e400,2] that gives "[0", copied becomes 6, and the tail ",2]" is added after the loop.
        patched.append(text.substr(copied, t.start - copied));
        patched += '0';
        copied = t.start + t.length;
    }
    // A token has at least one byte, so copied is 0 exactly when nothing was replaced; the text is
    // then parsed without a copy.
    if (copied) {
        patched.append(text.substr(copied));
        text = patched;
    }
    // The number views still point into the caller's text, not into patched, which is how the
    // nodes get the numbers as written.
    TreeBuilder builder(std::move(numbers), std::move(scan.sizes));
    bool ok = false;
    try {
        // The final true makes the parser demand the end of the text after the value, so "1 2" is
        // refused.
        ok = nlohmann::json::sax_parse(text.begin(), text.end(), &builder, nlohmann::json::input_format_t::json, true);
    } catch (const std::exception& e) {
        // Syntax faults arrive through parse_error; this branch takes what is thrown while the
        // tree is built, such as std::bad_alloc, and has no position to give.
        r.error = "Texto JSON inválido: " + DescricaoDoLeitor(e.what());
        return r;
    }
    if (!ok) {
        r.position = builder.Position();
        r.error = ErroNaPosicao(text, r.position, builder.Error().empty() ? "sintaxe inválida" : builder.Error());
        return r;
    }
    r.value = builder.TakeRoot();
    if (!r.value) r.error = "Texto JSON vazio.";
    return r;
}

// The same reading as TryParse, with its message thrown as JsonParseError when the result is not
// Ok.
JsonPtr Parse(std::string_view text) {
    auto r = TryParse(text);
    if (!r.Ok()) throw JsonParseError(r.error);
    return std::move(r.value);
}

// ---------------------------------------------------------------------------------------------
// Writers

namespace {

// The mask keeps the number to four hex digits, so the six characters and the terminator fit in
// buf. Higher code points must be split into surrogates by the caller.
void AppendU(std::string& out, unsigned unit) {
    char buf[8];
    std::snprintf(buf, sizeof buf, "\\u%04x", unit & 0xFFFF);
    out += buf;
}

// Decodes one UTF-8 sequence at s[i]; returns the code point (or the byte itself when malformed).
unsigned DecodeUtf8(const std::string& s, std::size_t& i) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    // The top bits of the first byte give the length: 110 means 2, 1110 means 3, 11110 means 4. A
    // stray continuation byte gives 0 and is treated as malformed.
    int len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
    if (len <= 1 || i + len > s.size()) {
        ++i;
        return c;
    }
    // Keeps the payload bits of the first byte. For C3 A9 the mask 0x1F leaves 3, and (3 << 6) |
    // 0x29 is 0xE9, "é".
    unsigned cp = c & (0xFF >> (len + 1));
    for (int k = 1; k < len; ++k) {
        unsigned char cc = static_cast<unsigned char>(s[i + k]);
        if ((cc >> 6) != 2) {
            // Uses up one byte alone, so that the bytes after a broken start are decoded afresh.
            // As i advances on all paths, the loop in WriteString ends.
            ++i;
            return c;
        }
        cp = (cp << 6) | (cc & 0x3F);
    }
    i += len;
    return cp;
}

void WriteString(std::string& out, const std::string& s, bool ascii) {
    out += '"';
    for (std::size_t i = 0; i < s.size();) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        if (c == '"') { out += "\\\""; ++i; }
        else if (c == '\\') { out += "\\\\"; ++i; }
        else if (c < 32) {
            if (ascii) AppendU(out, c);
            else if (c == '\n') out += "\\n";
            else if (c == '\r') out += "\\r";
            else if (c == '\t') out += "\\t";
            else if (c == '\b') out += "\\b";
            else if (c == '\f') out += "\\f";
            else AppendU(out, c);
            ++i;
        } else if (c < 128 || !ascii) {
            out += static_cast<char>(c);
            ++i;
        } else {
            unsigned cp = DecodeUtf8(s, i);
            if (cp >= 0x10000) {
                cp -= 0x10000;
                AppendU(out, 0xD800 + (cp >> 10));
                AppendU(out, 0xDC00 + (cp & 0x3FF));
            } else {
                AppendU(out, cp);
            }
        }
    }
    out += '"';
}

// level is the nesting depth of v, and its children are written one deeper. An indent of 0 or less
// turns off both the line breaks and the space after the colon.
void Write(std::string& out, const JsonValue& v, bool ascii, int indent, int level) {
    auto newline = [&](int lvl) {
        if (indent <= 0) return;
        out += '\n';
        out.append(static_cast<std::size_t>(indent * lvl), ' ');
    };
    switch (v.Type()) {
        case JsonType::String: WriteString(out, v.Text(), ascii); break;
        case JsonType::Array:
            out += '[';
            // An empty array stays "[]" even when indenting, since the line breaks are written for
            // a list with items alone.
            if (!v.Items().empty()) {
                bool first = true;
                for (const auto& item : v.Items()) {
                    if (!first) out += ',';
                    first = false;
                    newline(level + 1);
                    Write(out, *item, ascii, indent, level + 1);
                }
                newline(level);
            }
            out += ']';
            break;
        case JsonType::Object:
            out += '{';
            if (!v.Members().empty()) {
                bool first = true;
                for (const auto& m : v.Members()) {
                    if (!first) out += ',';
                    first = false;
                    newline(level + 1);
                    WriteString(out, m.name, ascii);
                    out += indent > 0 ? ": " : ":";
                    Write(out, *m.value, ascii, indent, level + 1);
                }
                newline(level);
            }
            out += '}';
            break;
        // The stored text goes out unquoted and unchanged, so a number read as 1E2 is written as
        // 1E2.
        default: out += v.Text(); break;
    }
}

}  // namespace

std::string WriteCompact(const JsonValue& value) {
    std::string out;
    Write(out, value, false, 0, 0);
    return out;
}

std::string WriteIndented(const JsonValue& value) {
    std::string out;
    Write(out, value, false, 2, 0);
    return out;
}

std::string WriteAsciiEscaped(const JsonValue& value) {
    std::string out;
    Write(out, value, true, 0, 0);
    return out;
}

}  // namespace qvor::json
