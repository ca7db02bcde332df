/*
 * Chainable setters of the finding record: texts are taken by value and moved in, while the node
 * is kept as a bare pointer.
 */
#include "MURAVE/Types.h"

#include <utility>

namespace qvor::murave {

TError& TError::ErrorMessage(std::string valor) {
    message_ = std::move(valor);
    return *this;
}

TError& TError::CustomHint(std::string valor) {
    customHint_ = std::move(valor);
    return *this;
}

TError& TError::InstancePath(std::string valor) {
    instancePath_ = std::move(valor);
    return *this;
}

TError& TError::InstanceNode(const json::JsonValue* valor) {
    instanceNode_ = valor;
    return *this;
}

}  // namespace qvor::murave
