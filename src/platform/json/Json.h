#pragma once
// JSON document model shared by the validator, the document writers and the conformity readers.
// - Objects keep their members in document order and keep duplicate members; Find takes the first
//   exact match, FindIgnoreCase the first ASCII-case-insensitive match.
// - Number nodes keep their text exactly as written ("1.50" stays "1.50", "-0" stays "-0").
// - Every node has a text form: a string's content, a number's text, "true", "false", "null";
//   empty for objects and arrays.
// - Nodes are owned by their parent (the root by the caller); a node's address stays valid as long
//   as the tree it belongs to lives, so findings may point at nodes.
// - A node holds only what its kind needs (a text, items or members), so a parsed document stays
//   small and close together in memory: adding a member to anything but an object, or an item to
//   anything but an array, is refused (std::logic_error).
// No Qt here.
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace qvor::json {

enum class JsonType { Null, False, True, Number, String, Array, Object };

class JsonValue;
using JsonPtr = std::unique_ptr<JsonValue>;

struct JsonMember {
    std::string name;
    JsonPtr value;
};

class JsonValue {
public:
    JsonValue() : text_("null") {}
    ~JsonValue();
    JsonValue(const JsonValue&) = delete;
    JsonValue& operator=(const JsonValue&) = delete;

    static JsonPtr MakeNull();
    static JsonPtr MakeBool(bool value);
    static JsonPtr MakeString(std::string value);
    // The text must be a JSON number literal; it is kept as given.
    static JsonPtr MakeNumberText(std::string text);
    static JsonPtr MakeInteger(std::int64_t value);
    static JsonPtr MakeArray();
    static JsonPtr MakeObject();
    JsonPtr Clone() const;

    JsonType Type() const { return type_; }
    bool IsNull() const { return type_ == JsonType::Null; }
    bool IsBool() const { return type_ == JsonType::True || type_ == JsonType::False; }
    bool IsTrue() const { return type_ == JsonType::True; }
    bool IsFalse() const { return type_ == JsonType::False; }
    bool IsNumber() const { return type_ == JsonType::Number; }
    bool IsString() const { return type_ == JsonType::String; }
    bool IsArray() const { return type_ == JsonType::Array; }
    bool IsObject() const { return type_ == JsonType::Object; }

    // Text form (see above).
    const std::string& Text() const { return type_ < JsonType::Array ? text_ : EmptyText(); }

    // Arrays.
    std::size_t Count() const;  // items of an array, members of an object, 0 otherwise
    const JsonValue* Item(std::size_t index) const;
    JsonValue* Item(std::size_t index);
    JsonValue* Append(JsonPtr item);  // returns the stored node

    // Objects.
    const std::vector<JsonMember>& Members() const { return type_ == JsonType::Object ? members_ : EmptyMembers(); }
    const JsonValue* Find(std::string_view name) const;
    JsonValue* Find(std::string_view name);
    const JsonValue* FindIgnoreCase(std::string_view name) const;
    JsonValue* AddMember(std::string name, JsonPtr value);  // appends, even when the name exists
    bool RemoveMember(std::string_view name);               // removes every member of that name

    const std::vector<JsonPtr>& Items() const { return type_ == JsonType::Array ? items_ : EmptyItems(); }

private:
    friend struct JsonTreeBuilding;
    explicit JsonValue(JsonType type);
    static const std::string& EmptyText();
    static const std::vector<JsonPtr>& EmptyItems();
    static const std::vector<JsonMember>& EmptyMembers();

    JsonType type_ = JsonType::Null;
    // The storage of the node's kind: items of an array, members of an object, the text of any other.
    union {
        std::string text_;
        std::vector<JsonPtr> items_;
        std::vector<JsonMember> members_;
    };
};

struct JsonParseResult {
    JsonPtr value;          // empty on failure
    // Description of the failure, in Portuguese with the line, column and byte position where the reader
    // stopped (the reader's own text follows in parentheses)
    std::string error;
    std::size_t position = 0;
    bool Ok() const { return value != nullptr; }
};

class JsonParseError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Maximum nesting of arrays and objects accepted by the reader.
constexpr int kMaxJsonDepth = 512;

// Non-raising reader: the whole text must be one JSON value (white space around it allowed;
// a UTF-8 byte-order mark at the start is skipped).
JsonParseResult TryParse(std::string_view text);
// Raising reader: throws JsonParseError with the description.
JsonPtr Parse(std::string_view text);

// Compact writer: no white space; characters beyond ASCII are written as they are; '"', '\\'
// and characters below 32 are escaped.
std::string WriteCompact(const JsonValue& value);
// Two-space indenting writer ("{\n  \"a\": 1\n}").
std::string WriteIndented(const JsonValue& value);
// Compact writer that also writes characters below 32 and above 127 as \u escapes (UTF-16 units).
std::string WriteAsciiEscaped(const JsonValue& value);

}  // namespace qvor::json
