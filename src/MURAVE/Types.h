#pragma once
// The plain finding record of the Fase 4 precedence rules and the Fase 5 conformity rules: a message, a
// custom hint, the instance path ("#."-rooted dotted form) and the JSON node it is about. It is not the
// validator's finding (jsonschema::IError) and implements no interface; the screens copy it into a
// validator finding to show it. A value type: it owns its texts only; the node belongs to the document
// and is read only while the document lives. Getters give back exactly what was stored.
#include <string>

namespace qvor::json {
class JsonValue;
}

namespace qvor::murave {

class TError {
public:
    TError() = default;

    const std::string& ErrorMessage() const { return message_; }
    TError& ErrorMessage(std::string valor);
    const std::string& CustomHint() const { return customHint_; }
    TError& CustomHint(std::string valor);
    const std::string& InstancePath() const { return instancePath_; }
    TError& InstancePath(std::string valor);
    const json::JsonValue* InstanceNode() const { return instanceNode_; }
    TError& InstanceNode(const json::JsonValue* valor);

private:
    std::string message_;
    std::string customHint_;
    std::string instancePath_;
    const json::JsonValue* instanceNode_ = nullptr;  // not owned
};

// One level of the Fase 5 conformity rules' scope stack: the section code that names the checker in its
// findings, the rule number in force ("XXX" for a section's structural pre-check, "001", "002" ... for its
// numbered rules) and the JSON value the rule is looking at (not owned). Not the validator's own scope.
struct TScope {
    std::string Validacao;
    std::string NumeroRegra;
    const json::JsonValue* CurrentNode = nullptr;  // not owned
};

}  // namespace qvor::murave
