#pragma once
// Format tests of the keyword "format": one pure function per known format name.
// Every test takes the instance's string value (UTF-8) and answers whether it has the format's syntax.
// The tests behave the same in every draft; whether a draft runs them at all (2019-09 silenced
// validation vocabulary, 2020-12 format-assertion vocabulary) is decided by the keyword handler.

#include <stdexcept>
#include <string>
#include <string_view>

namespace qvor::jsonschema::formats {

// Raised when the pattern engine itself fails while testing a value (for instance its match or depth
// limit is reached on a hostile text). The "regex" test and the URI tests never raise it.
class EFormatError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The format name is compared after lowering its ASCII letters ("Date" selects "date").
// Known: ipv4, ipv6, date-time, duration, date, time, email, idn-email, idn-hostname, json-pointer,
// uri-reference, uri, iri-reference, iri, uri-template, relative-json-pointer, regex, hostname, uuid.
bool IsKnownFormat(std::string_view name);

// Runs the test of the format `name` on `value`. An unknown name passes (true).
// `draft` (1..4 = draft-06, draft-07, 2019-09, 2020-12) does not change any test; it is accepted so that
// the handler can pass what it knows. A failed test is reported by the handler as one finding of kind
// vetInvalidFormat whose single parameter is the format name as written in the schema.
// May raise EFormatError (see above); the handler lets it propagate after popping its scope.
bool CheckFormat(std::string_view name, std::string_view value, int draft);

// The single tests (the same ones CheckFormat dispatches to).
bool IsValidIPv4(std::string_view text);
bool IsValidIPv6(std::string_view text);
bool IsValidDateTime(std::string_view text);
bool IsValidDate(std::string_view text);
bool IsValidTime(std::string_view text);
bool IsValidDuration(std::string_view text);
bool IsValidEmail(std::string_view text);
bool IsValidIdnEmail(std::string_view text);
bool IsValidHostname(std::string_view text);
bool IsValidIdnHostname(std::string_view text);
bool IsValidJsonPointer(std::string_view text);
bool IsValidRelativeJsonPointer(std::string_view text);
bool IsValidUriReference(std::string_view text);
bool IsValidUri(std::string_view text);
bool IsValidIriReference(std::string_view text);
bool IsValidIri(std::string_view text);
bool IsValidUriTemplate(std::string_view text);
bool IsValidRegex(std::string_view text);
bool IsValidUuid(std::string_view text);

// Leap-second rule of "date-time" and "time" (second 60): allowed only at 23:59 UTC.
// `offset` is the offset text ("Z", "z", "+hh:mm", "-hh:mm"), `offsetHours`/`offsetMinutes` its two
// numeric pieces as texts (empty for "Z").
bool IsLeapSecondAllowed(std::string_view offset, int hour, int minute, std::string_view offsetHours,
                         std::string_view offsetMinutes);

}  // namespace qvor::jsonschema::formats
