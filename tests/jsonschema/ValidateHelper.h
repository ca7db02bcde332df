/*
 * One constructor call takes JSON texts to findings, and Count and Kinds then read the stored list
 * without validating again.
 */
#pragma once
#include <string>
#include <vector>

#include "jsonschema/JsonSchema.h"
#include "platform/json/Json.h"

// Parses schema and data, validates, and keeps the documents alive with the findings.
struct Check {
    // The findings point at nodes of these documents, so the documents must live as long as the
    // findings do.
    qvor::json::JsonPtr schema, data, hints;
    qvor::jsonschema::IValidationResultPtr result;
    std::vector<qvor::jsonschema::IErrorPtr> errors;

    Check(const std::string& schemaText, const std::string& dataText, int draft, const char* hintsText = nullptr,
        qvor::jsonschema::TLanguage language = qvor::jsonschema::lang_ptBR) {
        schema = qvor::json::Parse(schemaText);
        data = qvor::json::Parse(dataText);
        if (hintsText) hints = qvor::json::Parse(hintsText);
        // Without a hints text, hints is empty and a null pointer is passed.
        result = qvor::jsonschema::JsonSchema::Validate(*schema, *data, draft, hints.get(), language);
        errors = result->Errors();
    }
    std::size_t Count(qvor::jsonschema::TErrorType t) const {
        std::size_t n = 0;
        for (const auto& e : errors) n += e->ErrorType() == t;
        return n;
    }
    // One string for a whole comparison: kind@instance path@schema path for each finding, in
    // order, with a space after each, the last included.
    std::string Kinds() const {
        std::string s;
        for (const auto& e : errors)
            s += std::string(qvor::jsonschema::ErrorTypeName(e->ErrorType())) + "@" + e->InstancePath() + "@" +
                 e->SchemaPath() + " ";
        return s;
    }
};
