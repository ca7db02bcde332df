#pragma once
// A PCRE2 pattern compiled once, in UTF mode, searched with match and depth limits so that a hostile
// pattern or text cannot hang the program. Used by the format and content tests.

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qvor::jsonschema::formats {

class CompiledPattern {
public:
    // Limits handed to every search.
    static constexpr unsigned kMatchLimit = 1'000'000;
    static constexpr unsigned kDepthLimit = 10'000;
    static constexpr unsigned kHeapLimitKiB = 64 * 1024;

    // Compiles `pattern` (UTF-8, ECMA-262: "[]" matches nothing, "[^]" any character; "$" also matches
    // before a newline that ends the text) with PCRE2_UTF and PCRE2_ALLOW_EMPTY_CLASS plus `extraOptions`.
    // On failure returns nullopt and,
    // when `error` is given, writes the engine's message there.
    // With `errorOffset`, writes there the position (in bytes) where the pattern failed.
    static std::optional<CompiledPattern> Compile(std::string_view pattern, unsigned extraOptions = 0,
                                                  std::string* error = nullptr, std::size_t* errorOffset = nullptr);
    // Compiles a pattern fixed in the code; a failure is a programming error and raises EFormatError.
    static CompiledPattern Constant(std::string_view pattern);

    // Searches `subject`. Answers whether a match was found; with `groups`, fills one entry per capture
    // group (index 0 = whole match; a group that took no part gives an empty view).
    // A text that is not valid UTF-8 never matches. A reached limit or any other engine error raises
    // EFormatError.
    bool Search(std::string_view subject, std::vector<std::string_view>* groups = nullptr) const;

    // Whether the pattern has the plain form searched without the engine (see CompiledPattern.cpp).
    bool IsPlain() const;

private:
    struct Code;
    struct Plain;
    explicit CompiledPattern(std::shared_ptr<const Code> code) : code_(std::move(code)) {}
    std::shared_ptr<const Code> code_;
};

}  // namespace qvor::jsonschema::formats
