#pragma once
// Runs one validation through both paths of the validator (the compiled schema shared by the calls, and
// the walk of the caller's schema itself) and describes the first difference between their outcomes:
// verdict, findings in order (kind, paths, messages, hints, the nodes they point at), evaluated
// properties in order, annotations, or the error raised. Each call has a base URI of its own
// ("urn:uuid:" and a random GUID), so GUIDs are compared as one placeholder.
#include <cctype>
#include <sstream>
#include <string>
#include <unordered_set>
#include <vector>

#include "jsonschema/JsonSchema.h"
#include "jsonschema/UncompiledPath.h"
#include "platform/json/Json.h"

namespace differential {

inline std::string WithoutGuids(std::string text) {
    const std::string mark = "urn:uuid:";
    for (std::size_t p = text.find(mark); p != std::string::npos; p = text.find(mark, p + mark.size())) {
        std::size_t b = p + mark.size(), e = b;
        while (e < text.size() && e - b < 36 && (std::isxdigit(static_cast<unsigned char>(text[e])) || text[e] == '-')) ++e;
        if (e - b == 36) text.replace(b, 36, "*");
    }
    return text;
}

struct Outcome {
    qvor::jsonschema::IValidationResultPtr result;
    std::string raised;
};

inline Outcome Run(bool compiled, const qvor::json::JsonValue& schema, const qvor::json::JsonValue& data, int draft,
                   const qvor::json::JsonValue* hints, qvor::jsonschema::TLanguage language) {
    Outcome o;
    try {
        o.result = compiled ? qvor::jsonschema::JsonSchema::Validate(schema, data, draft, hints, language)
                            : qvor::jsonschema::detail::ValidateWalkingTheSchema(schema, data, draft, hints, language);
    } catch (const qvor::jsonschema::EJsonSchemaError& e) {
        o.raised = std::string("EJsonSchemaError: ") + e.what();
    } catch (const std::exception& e) {
        o.raised = std::string("other: ") + e.what();
    }
    return o;
}

inline std::unordered_set<const qvor::json::JsonValue*> NodesOf(std::vector<const qvor::json::JsonValue*> pending) {
    std::unordered_set<const qvor::json::JsonValue*> nodes;
    while (!pending.empty()) {
        const qvor::json::JsonValue* n = pending.back();
        pending.pop_back();
        if (!n) continue;
        nodes.insert(n);
        for (const auto& i : n->Items()) pending.push_back(i.get());
        for (const auto& m : n->Members()) pending.push_back(m.value.get());
    }
    return nodes;
}

// Empty when both paths agree.
inline std::string Compare(const qvor::json::JsonValue& schema, const qvor::json::JsonValue& data, int draft,
                           const qvor::json::JsonValue* hints = nullptr,
                           qvor::jsonschema::TLanguage language = qvor::jsonschema::lang_ptBR) {
    Outcome n = Run(true, schema, data, draft, hints, language);
    Outcome o = Run(false, schema, data, draft, hints, language);
    std::ostringstream d;
    if (WithoutGuids(n.raised) != WithoutGuids(o.raised)) {
        d << "raised: compiled \"" << n.raised << "\", walked \"" << o.raised << "\"";
        return d.str();
    }
    if (!n.result || !o.result) return {};
    if (n.result->IsValid() != o.result->IsValid()) return "verdict differs";
    auto ne = n.result->Errors(), oe = o.result->Errors();
    if (ne.size() != oe.size()) {
        d << "findings: compiled " << ne.size() << ", walked " << oe.size();
        return d.str();
    }
    std::unordered_set<const qvor::json::JsonValue*> ours;
    for (std::size_t i = 0; i < ne.size(); ++i) {
        const auto& a = *ne[i];
        const auto& b = *oe[i];
        auto field = [&](const char* name, const std::string& x, const std::string& y) {
            if (d.tellp() == 0 && WithoutGuids(x) != WithoutGuids(y))
                d << "finding " << i << " " << name << ": compiled \"" << x << "\", walked \"" << y << "\"";
        };
        field("kind", qvor::jsonschema::ErrorTypeName(a.ErrorType()), qvor::jsonschema::ErrorTypeName(b.ErrorType()));
        field("schema path", a.SchemaPath(), b.SchemaPath());
        field("instance path", a.InstancePath(), b.InstancePath());
        field("message", a.ErrorMessage(), b.ErrorMessage());
        field("hint", a.StandardHint(), b.StandardHint());
        field("custom hint", a.CustomHint(), b.CustomHint());
        // A node of the caller's documents is the same node on both paths; a node of a document that a
        // reference loaded belongs to each path's own copy of it.
        auto same = [&](const qvor::json::JsonValue* x, const qvor::json::JsonValue* y) {
            return x == y || (!ours.count(x) && !ours.count(y) && x && y);
        };
        if (ours.empty()) ours = NodesOf({&schema, &data, hints});
        if (d.tellp() == 0 && (!same(a.SchemaNode(), b.SchemaNode()) || a.InstanceNode() != b.InstanceNode() ||
                               a.ParentNode() != b.ParentNode() || a.RootNode() != b.RootNode()))
            d << "finding " << i << " points at other nodes (" << a.SchemaPath() << ")";
        if (d.tellp() != 0) return d.str();
    }
    if (n.result->EvaluatedPropertiesInOrder() != o.result->EvaluatedPropertiesInOrder())
        return "evaluated properties differ";
    if (n.result->Annotations() != o.result->Annotations()) return "annotations differ";
    return {};
}

}  // namespace differential
