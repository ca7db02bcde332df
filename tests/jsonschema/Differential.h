#pragma once
// Runs one validation through the three paths of the validator (the compiled schema shared by the calls, a
// compiled schema the caller holds, and the walk of the caller's schema itself) and describes the first
// difference between the outcome of either compiled path and the walk's:
// verdict, findings in order (kind, paths, messages, hints, the nodes they point at), evaluated
// properties in order, annotations, or the error raised. Each call has a base URI of its own
// ("urn:uuid:" and a random GUID), so GUIDs are compared as one placeholder.
#include <cctype>
#include <sstream>
#include <string>
#include <unordered_set>
#include <vector>

#include "jsonschema/CompiledSchema.h"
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
    // The held compiled schema, whose copy of the schema its findings point at.
    qvor::jsonschema::TCompiledSchemaPtr held;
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

inline Outcome RunHeld(const qvor::json::JsonValue& schema, const qvor::json::JsonValue& data, int draft,
                       const qvor::json::JsonValue* hints, qvor::jsonschema::TLanguage language) {
    Outcome o;
    try {
        o.held = qvor::jsonschema::TCompiledSchema::Compile(schema, draft);
        o.result = o.held->Validate(data, hints, language);
    } catch (const qvor::jsonschema::EJsonSchemaError& e) {
        o.raised = std::string("EJsonSchemaError: ") + e.what();
    } catch (const std::exception& e) {
        o.raised = std::string("other: ") + e.what();
    }
    return o;
}

// The place of `node` below `root` (item and member indexes from the root); false when it is not there.
inline bool RouteTo(const qvor::json::JsonValue* root, const qvor::json::JsonValue* node, std::vector<std::size_t>& route) {
    if (root == node) return true;
    const std::size_t n = root->IsArray() ? root->Items().size() : root->IsObject() ? root->Members().size() : 0;
    for (std::size_t i = 0; i < n; ++i) {
        route.push_back(i);
        if (RouteTo(root->IsArray() ? root->Items()[i].get() : root->Members()[i].value.get(), node, route)) return true;
        route.pop_back();
    }
    return false;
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

// Empty when the outcome `n` of a compiled path (`path`) agrees with the walk's, `o`.
inline std::string CompareWithWalk(const char* path, const Outcome& n, const Outcome& o,
                                   const qvor::json::JsonValue& schema, const qvor::json::JsonValue& data,
                                   const qvor::json::JsonValue* hints) {
    std::ostringstream d;
    if (WithoutGuids(n.raised) != WithoutGuids(o.raised)) {
        d << "raised: " << path << " \"" << n.raised << "\", walked \"" << o.raised << "\"";
        return d.str();
    }
    if (!n.result || !o.result) return {};
    if (n.result->IsValid() != o.result->IsValid()) return "verdict differs";
    auto ne = n.result->Errors(), oe = o.result->Errors();
    if (ne.size() != oe.size()) {
        d << "findings: " << path << " " << ne.size() << ", walked " << oe.size();
        return d.str();
    }
    std::unordered_set<const qvor::json::JsonValue*> ours;
    for (std::size_t i = 0; i < ne.size(); ++i) {
        const auto& a = *ne[i];
        const auto& b = *oe[i];
        auto field = [&](const char* name, const std::string& x, const std::string& y) {
            if (d.tellp() == 0 && WithoutGuids(x) != WithoutGuids(y))
                d << "finding " << i << " " << name << ": " << path << " \"" << x << "\", walked \"" << y << "\"";
        };
        field("kind", qvor::jsonschema::ErrorTypeName(a.ErrorType()), qvor::jsonschema::ErrorTypeName(b.ErrorType()));
        field("schema path", a.SchemaPath(), b.SchemaPath());
        field("instance path", a.InstancePath(), b.InstancePath());
        field("message", a.ErrorMessage(), b.ErrorMessage());
        field("hint", a.StandardHint(), b.StandardHint());
        field("custom hint", a.CustomHint(), b.CustomHint());
        // A node of the caller's documents is the same node on both paths; a node of a document that a
        // reference loaded belongs to each path's own copy of it.
        // A held schema's findings point at its own copy of the schema, at the place of the caller's node.
        auto same = [&](const qvor::json::JsonValue* x, const qvor::json::JsonValue* y) {
            if (n.held && x && y) {
                std::vector<std::size_t> rx, ry;
                if (RouteTo(&n.held->Schema(), x, rx)) return RouteTo(&schema, y, ry) && rx == ry;
            }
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

// Empty when every path agrees.
inline std::string Compare(const qvor::json::JsonValue& schema, const qvor::json::JsonValue& data, int draft,
                           const qvor::json::JsonValue* hints = nullptr,
                           qvor::jsonschema::TLanguage language = qvor::jsonschema::lang_ptBR) {
    Outcome o = Run(false, schema, data, draft, hints, language);
    std::string d = CompareWithWalk("compiled", Run(true, schema, data, draft, hints, language), o, schema, data, hints);
    if (!d.empty()) return d;
    return CompareWithWalk("held", RunHeld(schema, data, draft, hints, language), o, schema, data, hints);
}

}  // namespace differential
