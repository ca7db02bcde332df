#pragma once
// Findings (IError) and the outcome of a validation run (IValidationResult).
// Both are shared objects (std::shared_ptr); a finding points at nodes of the schema and data
// documents without owning them, so whoever reads those node properties keeps the documents alive.
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include "jsonschema/Types.h"
#include "platform/json/Json.h"

namespace qvor::jsonschema {

using json::JsonValue;

class IError {
public:
    virtual ~IError() = default;
    virtual const JsonValue* RootNode() const = 0;
    virtual IError& RootNode(const JsonValue* value) = 0;
    virtual TErrorType ErrorType() const = 0;
    virtual IError& ErrorType(TErrorType value) = 0;
    virtual const JsonValue* ParentNode() const = 0;
    virtual IError& ParentNode(const JsonValue* value) = 0;
    virtual const std::string& CustomHint() const = 0;
    virtual IError& CustomHint(std::string value) = 0;
    virtual const std::string& SchemaPath() const = 0;
    virtual IError& SchemaPath(std::string value) = 0;
    virtual const JsonValue* SchemaNode() const = 0;
    virtual IError& SchemaNode(const JsonValue* value) = 0;
    virtual const JsonValue* InstanceNode() const = 0;
    virtual IError& InstanceNode(const JsonValue* value) = 0;
    virtual const std::string& InstancePath() const = 0;
    virtual IError& InstancePath(std::string value) = 0;
    virtual const std::string& ErrorMessage() const = 0;
    virtual IError& ErrorMessage(std::string value) = 0;
    virtual const std::string& StandardHint() const = 0;
    virtual IError& StandardHint(std::string value) = 0;
    // The custom hint when it is not empty, else the standard hint.
    virtual const std::string& EffectiveHint() const = 0;
};
using IErrorPtr = std::shared_ptr<IError>;

class TError final : public IError {
public:
    const JsonValue* RootNode() const override { return FRootNode; }
    IError& RootNode(const JsonValue* v) override { FRootNode = v; return *this; }
    TErrorType ErrorType() const override { return FErrorType; }
    IError& ErrorType(TErrorType v) override { FErrorType = v; return *this; }
    const JsonValue* ParentNode() const override { return FParentNode; }
    IError& ParentNode(const JsonValue* v) override { FParentNode = v; return *this; }
    const std::string& CustomHint() const override { return FCustomHint; }
    IError& CustomHint(std::string v) override { FCustomHint = std::move(v); return *this; }
    const std::string& SchemaPath() const override { return FSchemaPath; }
    IError& SchemaPath(std::string v) override { FSchemaPath = std::move(v); return *this; }
    const JsonValue* SchemaNode() const override { return FSchemaNode; }
    IError& SchemaNode(const JsonValue* v) override { FSchemaNode = v; return *this; }
    const JsonValue* InstanceNode() const override { return FInstanceNode; }
    IError& InstanceNode(const JsonValue* v) override { FInstanceNode = v; return *this; }
    const std::string& InstancePath() const override { return FInstancePath; }
    IError& InstancePath(std::string v) override { FInstancePath = std::move(v); return *this; }
    const std::string& ErrorMessage() const override { return FErrorMessage; }
    IError& ErrorMessage(std::string v) override { FErrorMessage = std::move(v); return *this; }
    const std::string& StandardHint() const override { return FStandardHint; }
    IError& StandardHint(std::string v) override { FStandardHint = std::move(v); return *this; }
    const std::string& EffectiveHint() const override { return FCustomHint.empty() ? FStandardHint : FCustomHint; }

private:
    const JsonValue* FRootNode = nullptr;
    TErrorType FErrorType = vetInvalidType;
    const JsonValue* FParentNode = nullptr;
    std::string FCustomHint;
    const JsonValue* FSchemaNode = nullptr;
    std::string FSchemaPath;
    const JsonValue* FInstanceNode = nullptr;
    std::string FInstancePath;
    std::string FErrorMessage;
    std::string FStandardHint;
};

// Normalised path of an evaluated property ("#.a.b", ".a.b", "#/a/b", "a/b" -> "/a/b").
std::string NormalizeEvaluatedProperty(const std::string& property);

class IValidationResult {
public:
    virtual ~IValidationResult() = default;
    // A copy: later additions do not change a list already handed out.
    virtual std::vector<IErrorPtr> Errors() const = 0;
    virtual IValidationResult& AddError(IErrorPtr error) = 0;
    virtual IValidationResult& AddAnnotation(const std::string& keyword, const std::string& value) = 0;
    virtual IValidationResult& AddEvaluatedProperty(const std::string& property) = 0;
    virtual bool IsValid() const = 0;
    // Live view of the evaluated-property set.
    virtual const std::unordered_set<std::string>& EvaluatedProperties() const = 0;
    // Number of findings so far (cheaper than Errors().size()).
    virtual std::size_t ErrorCount() const = 0;
    // Annotations, each keyword + U+0000 + value.
    virtual const std::unordered_set<std::string>& Annotations() const = 0;
    // The evaluated-property set's entries in the order they were first added (the set only grows,
    // so the entries added since an earlier moment are those past that moment's size).
    virtual const std::vector<std::string>& EvaluatedPropertiesInOrder() const = 0;
};
using IValidationResultPtr = std::shared_ptr<IValidationResult>;

class TValidationResult final : public IValidationResult {
public:
    std::vector<IErrorPtr> Errors() const override { return FErrors; }
    IValidationResult& AddError(IErrorPtr error) override {
        FErrors.push_back(std::move(error));
        return *this;
    }
    IValidationResult& AddAnnotation(const std::string& keyword, const std::string& value) override;
    IValidationResult& AddEvaluatedProperty(const std::string& property) override;
    bool IsValid() const override { return FErrors.empty(); }
    const std::unordered_set<std::string>& EvaluatedProperties() const override { return FEvaluatedProperties; }
    std::size_t ErrorCount() const override { return FErrors.size(); }
    const std::unordered_set<std::string>& Annotations() const override { return FAnnotations; }
    const std::vector<std::string>& EvaluatedPropertiesInOrder() const override { return FEvaluatedOrder; }

private:
    std::vector<IErrorPtr> FErrors;
    std::unordered_set<std::string> FAnnotations;
    std::unordered_set<std::string> FEvaluatedProperties;
    std::vector<std::string> FEvaluatedOrder;
};

}  // namespace qvor::jsonschema
