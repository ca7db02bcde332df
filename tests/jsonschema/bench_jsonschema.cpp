// Validation time against a draft-07 schema of 100 properties, for documents of about 10 KB, 100 KB
// and 1 MB (arrays of records that each hold the 100 properties).
#include <benchmark/benchmark.h>

#include <string>

#include "jsonschema/JsonSchema.h"
#include "platform/json/Json.h"

namespace {

// Property i takes its rule from i % 4, and Record picks its value by the same remainder, so the
// two switches must change together. With viaReference the same record schema moves under
// "definitions" and the array items reach it by "$ref", so the two benchmarks differ in the
// reference alone.
std::string SchemaText(bool viaReference = false) {
    std::string props;
    for (int i = 0; i < 100; ++i) {
        if (i) props += ",";
        std::string n = "campo" + std::to_string(i);
        switch (i % 4) {
            case 0: props += "\"" + n + "\":{\"type\":\"string\",\"maxLength\":20,\"minLength\":1}"; break;
            case 1: props += "\"" + n + "\":{\"type\":\"number\",\"minimum\":0,\"maximum\":1000000,\"multipleOf\":0.0001}"; break;
            case 2: props += "\"" + n + "\":{\"type\":\"integer\",\"enum\":[1,2,3,4,5]}"; break;
            default: props += "\"" + n + "\":{\"type\":\"string\",\"pattern\":\"^[0-9]{4}-[0-9]{2}-[0-9]{2}$\"}"; break;
        }
    }
    std::string record = R"({"type":"object","properties":{)" + props + R"(},"required":["campo0","campo1"]})";
    if (viaReference)
        return R"({"$schema":"http://json-schema.org/draft-07/schema#","definitions":{"registro":)" + record +
               R"(},"type":"object","properties":{"registros":{"type":"array","items":{"$ref":"#/definitions/registro"}}},"required":["registros"]})";
    return R"({"$schema":"http://json-schema.org/draft-07/schema#","type":"object","properties":{"registros":{"type":"array","items":)" +
           record + R"(}},"required":["registros"]})";
}

// Each value meets its rule: "texto" has 5 characters of the 1 to 20 allowed, 1234.5678 is a
// multiple of 0.0001 below 1000000, 3 is in the enum, and the date fits the pattern.
std::string Record() {
    std::string r = "{";
    for (int i = 0; i < 100; ++i) {
        if (i) r += ",";
        std::string n = "\"campo" + std::to_string(i) + "\":";
        switch (i % 4) {
            case 0: r += n + "\"texto\""; break;
            case 1: r += n + "1234.5678"; break;
            case 2: r += n + "3"; break;
            default: r += n + "\"2024-01-31\""; break;
        }
    }
    return r + "}";
}

// Repeats whole records while one more keeps the text under the target, and writes at least one
// however small the target is. A record is 1816 characters, so a target of 10240 gives five
// records and 9100 characters.
std::string Document(std::size_t bytes) {
    std::string rec = Record();
    std::string d = "{\"registros\":[";
    bool first = true;
    while (d.size() + rec.size() < bytes || first) {
        if (!first) d += ",";
        d += rec;
        first = false;
    }
    return d + "]}";
}

// Both texts are parsed before the loop, so parsing is not timed; building and releasing each
// result is.
void Validate(benchmark::State& state, bool viaReference) {
    auto schema = qvor::json::Parse(SchemaText(viaReference));
    auto data = qvor::json::Parse(Document(static_cast<std::size_t>(state.range(0))));
    for (auto _ : state) {
        qvor::jsonschema::IValidationResultPtr result;
        qvor::jsonschema::JsonSchema::Validate(*schema, *data, 0, result);
        // A finding marks the run as failed, so no time is reported for a document the schema
        // refuses.
        if (!result->IsValid()) state.SkipWithError("unexpected findings");
        benchmark::DoNotOptimize(result);
    }
    // The rate counts the requested size, not the exact length of the generated text.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * state.range(0));
}

void BM_Validate(benchmark::State& state) { Validate(state, false); }
// The same with the record schema reached through "$ref" once per record.
void BM_ValidateWithReference(benchmark::State& state) { Validate(state, true); }

}  // namespace

BENCHMARK(BM_Validate)->Arg(10 * 1024)->Arg(100 * 1024)->Arg(1024 * 1024)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ValidateWithReference)->Arg(10 * 1024)->Arg(100 * 1024)->Arg(1024 * 1024)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
