#define PCRE2_CODE_UNIT_WIDTH 8
#include "jsonschema/formats/CompiledPattern.h"

#include <pcre2.h>

#include <optional>

#include "jsonschema/formats/Formats.h"

namespace qvor::jsonschema::formats {

struct CompiledPattern::Code {
    pcre2_code* code = nullptr;
    ~Code() { pcre2_code_free(code); }
};

namespace {

std::string ErrorText(int errorCode) {
    PCRE2_UCHAR buffer[256];
    int n = pcre2_get_error_message(errorCode, buffer, sizeof buffer);
    if (n < 0) return "PCRE2 error " + std::to_string(errorCode);
    return std::string(reinterpret_cast<const char*>(buffer), static_cast<size_t>(n));
}

// One match context with the limits, shared by every search (read-only while matching).
const pcre2_match_context* LimitsContext() {
    static pcre2_match_context* context = [] {
        pcre2_match_context* c = pcre2_match_context_create(nullptr);
        pcre2_set_match_limit(c, CompiledPattern::kMatchLimit);
        pcre2_set_depth_limit(c, CompiledPattern::kDepthLimit);
        pcre2_set_heap_limit(c, CompiledPattern::kHeapLimitKiB);
        return c;
    }();
    return context;
}

struct MatchData {
    explicit MatchData(const pcre2_code* code) : data(pcre2_match_data_create_from_pattern(code, nullptr)) {}
    explicit MatchData(uint32_t pairs) : data(pcre2_match_data_create(pairs, nullptr)) {}
    ~MatchData() { pcre2_match_data_free(data); }
    MatchData(const MatchData&) = delete;
    MatchData& operator=(const MatchData&) = delete;
    pcre2_match_data* data;
};

}  // namespace

std::optional<CompiledPattern> CompiledPattern::Compile(std::string_view pattern, unsigned extraOptions,
                                                        std::string* error) {
    int errorCode = 0;
    PCRE2_SIZE errorOffset = 0;
    pcre2_code* code = pcre2_compile(reinterpret_cast<PCRE2_SPTR>(pattern.data()), pattern.size(),
                                     PCRE2_UTF | extraOptions, &errorCode, &errorOffset, nullptr);
    if (code == nullptr) {
        if (error) *error = ErrorText(errorCode);
        return std::nullopt;
    }
    auto holder = std::make_shared<Code>();
    holder->code = code;
    return CompiledPattern(std::move(holder));
}

CompiledPattern CompiledPattern::Constant(std::string_view pattern) {
    std::string error;
    auto compiled = Compile(pattern, 0, &error);
    if (!compiled) throw EFormatError("Invalid built-in pattern \"" + std::string(pattern) + "\": " + error);
    return *compiled;
}

bool CompiledPattern::Search(std::string_view subject, std::vector<std::string_view>* groups) const {
    // Each thread keeps one match block for patterns of few groups; one with more has a block of its own.
    constexpr uint32_t kSharedPairs = 32;
    thread_local MatchData shared(kSharedPairs);
    uint32_t captures = 0;
    pcre2_pattern_info(code_->code, PCRE2_INFO_CAPTURECOUNT, &captures);
    std::optional<MatchData> own;
    pcre2_match_data* data = shared.data;
    if (captures + 1 > kSharedPairs || data == nullptr) data = own.emplace(code_->code).data;
    if (data == nullptr) throw EFormatError("Out of memory while matching a pattern");
    int rc = pcre2_match(code_->code, reinterpret_cast<PCRE2_SPTR>(subject.data()), subject.size(), 0, 0,
                         data, const_cast<pcre2_match_context*>(LimitsContext()));
    if (rc == PCRE2_ERROR_NOMATCH) return false;
    if (rc <= PCRE2_ERROR_UTF8_ERR1 && rc >= PCRE2_ERROR_UTF8_ERR21) return false;
    if (rc == PCRE2_ERROR_MATCHLIMIT || rc == PCRE2_ERROR_DEPTHLIMIT || rc == PCRE2_ERROR_HEAPLIMIT)
        throw EFormatError("Pattern match limit reached: " + ErrorText(rc));
    if (rc < 0) throw EFormatError("Pattern match failed: " + ErrorText(rc));
    if (groups) {
        uint32_t count = pcre2_get_ovector_count(data);
        const PCRE2_SIZE* ovector = pcre2_get_ovector_pointer(data);
        groups->assign(captures + 1, std::string_view());
        for (uint32_t i = 0; i <= captures && i < count; ++i) {
            if (ovector[2 * i] == PCRE2_UNSET || ovector[2 * i + 1] < ovector[2 * i]) continue;
            (*groups)[i] = subject.substr(ovector[2 * i], ovector[2 * i + 1] - ovector[2 * i]);
        }
    }
    return true;
}

}  // namespace qvor::jsonschema::formats
