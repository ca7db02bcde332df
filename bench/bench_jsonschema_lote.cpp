// Validation throughput of the JSON Schema validator, on data parsed beforehand (parsing is timed apart).
// Every workload is generated here, deterministically:
//   BM_Lote/<draft>            docs/s over 10 000 documents of 2-5 KB (a fifth of them invalid) against a 7.6 KB
//                              schema of 40 flat and nested properties with "$ref", arrays of objects, patterns,
//                              enums, date and e-mail formats, "anyOf", "uniqueItems" and "additionalProperties":
//                              false, as draft 7 and as 2020-12, through JsonSchema::Validate
//   BM_LoteRetido/<draft>      the same through a held compiled schema
//   BM_ArrayGrande/<MB>        MB/s for one array of objects of 1, 4, 16 and 20 MB against a small schema
//   BM_ArrayGrandeRetido/<MB>  the same through a held compiled schema
//   BM_Parse/<MB>              the parser alone on the same arrays
//   BM_EsquemaMinimo/<0|1>     calls/s of {"type":"integer"} on 1, without and with "$schema"
//   BM_EsquemaMinimoRetido/<0|1>  the same through a held compiled schema
//   BM_Compilar/<draft>        compiling the 7.6 KB schema into a held one
//   BM_EnumGrande, BM_UniqueItemsGrande: 20 000 items against 2 000 enum values; 20 000 distinct objects
// The held compiled schema exists from one commit on; built from an older tree the file runs the other rows,
// so two builds can be compared side by side (bench/compare_jsonschema_lote.py runs them interleaved).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "jsonschema/JsonSchema.h"
#include "platform/json/Json.h"

#if __has_include("jsonschema/CompiledSchema.h")
#include "jsonschema/CompiledSchema.h"
// Guards both the held-schema functions and their BENCHMARK registrations below; a row added to
// one guarded block needs its partner in the other, or a tree without the header stops building.
#define BENCH_HELD_SCHEMA 1
#endif

namespace {

using qvor::json::JsonPtr;
using qvor::json::Parse;
namespace js = qvor::jsonschema;

// Deterministic pseudo-random numbers.
struct Gerador {
    // Must start non-zero: shifts and exclusive-ors of zero give zero, so a zero seed would yield
    // zeros forever. LoteDe seeds it with 7 or 2020.
    std::uint64_t s;
    // One xorshift step on 64 bits. Each of the three lines is reversible, so a non-zero state
    // cannot fall to zero, and the same seed repeats the same sequence.
    std::uint64_t Next() {
        s ^= s << 13;
        s ^= s >> 7;
        s ^= s << 17;
        return s;
    }
    // Gives 0 to n - 1, so Ate(8) is 0 to 7. n must be positive: zero would divide by zero.
    int Ate(int n) { return static_cast<int>(Next() % static_cast<std::uint64_t>(n)); }
};

// EsquemaLote and Documento both pick from here with (i / 8 * 3) % 14, which for c0, c8, c16, c24
// and c32 gives entries 0, 3, 6, 9 and 12. Reordering the table changes which patterns are used,
// and Documento needs a branch that generates a matching text for each one picked.
const char* const kPadroes[14] = {"^[0-9]{4}$", "^[A-Z]{2}$", "^[0-9]{8}$", "^[0-9]{11}$", "^[0-9]{14}$",
                                  "^[A-Za-z ]+$", "^[0-9]{2}/[0-9]{4}$", "^[0-9]+$", "^[A-Z0-9]{6,10}$",
                                  "^[a-z_]+$", "^[0-9]{3}\\.[0-9]{3}$", "^[0-9]{5}-[0-9]{3}$", "^\\S+$",
                                  "^[0-9]{1,6}$"};

// Doubles backslashes so that a pattern survives being placed in a JSON string: ^\S+$ is written
// as ^\\S+$ and parses back to the first form. Quotes and control characters are passed through as
// they are, so a pattern holding them would break the schema text.
std::string Escapado(const std::string& t) {
    std::string p;
    for (char c : t) p += c == '\\' ? std::string("\\\\") : std::string(1, c);
    return p;
}

// The record schema: 40 properties, a fifth of them nested objects or arrays of objects through "$ref", each
// with the title and description a real form carries (7.6 KB in all).
std::string EsquemaLote(bool draft7) {
    // The definitions keyword differs between the drafts; the same name goes into the "$ref" paths
    // and the key of the enclosing object, so the references resolve in both.
    const std::string defs = draft7 ? "definitions" : "$defs";
    std::string props;
    for (int i = 0; i < 40; ++i) {
        if (i) props += ",";
        std::string n = "\"c" + std::to_string(i) + "\":";
        std::string t = "\"title\":\"Campo " + std::to_string(i) + "\",\"description\":\"Valor do campo " +
                        std::to_string(i) + " do registro de envio ao tribunal de contas, conforme o leiaute\",";
        // Eight kinds of property repeat five times over the 40. Documento switches on the same i
        // % 8 and i / 8, so a case changed here has to change there too, or the records meant to
        // be valid start to fail.
        switch (i % 8) {
            case 0: props += n + "{" + t + "\"type\":\"string\",\"pattern\":\"" + Escapado(kPadroes[(i / 8 * 3) % 14]) + "\",\"maxLength\":40}"; break;
            case 1: props += n + "{" + t + "\"type\":\"integer\",\"minimum\":0,\"maximum\":999999}"; break;
            case 2: props += n + "{" + t + "\"type\":\"string\",\"enum\":[\"A\",\"B\",\"C\",\"D\",\"E\",\"F\",\"G\",\"H\"]}"; break;
            case 3: props += n + "{" + t + "\"type\":\"string\",\"format\":\"date\"}"; break;
            case 4: props += n + "{" + t + "\"type\":\"number\",\"minimum\":0,\"multipleOf\":0.01}"; break;
            case 5: props += n + "{" + t + "\"$ref\":\"#/" + defs + "/endereco\"}"; break;
            case 6: props += n + "{" + t + "\"type\":\"array\",\"maxItems\":20,\"items\":{\"$ref\":\"#/" + defs + "/item\"}}"; break;
            // i / 8 % 2 alternates two shapes: c7, c23 and c39 are plain e-mail strings, while c15
            // and c31 accept an e-mail or null through "anyOf".
            default:
                props += n + "{" + t +
                         (i / 8 % 2 ? std::string("\"anyOf\":[{\"type\":\"string\",\"format\":\"email\"},{\"type\":\"null\"}]}")
                                    : std::string("\"type\":\"string\",\"format\":\"email\"}"));
                break;
        }
    }
    std::string endereco = R"({"type":"object","properties":{"logradouro":{"type":"string","pattern":"^[A-Za-z0-9 ]+$"},"cep":{"type":"string","pattern":"^[0-9]{5}-[0-9]{3}$"},"uf":{"type":"string","pattern":"^[A-Z]{2}$"},"numero":{"type":"integer","minimum":1}},"required":["logradouro","cep","uf"],"additionalProperties":false})";
    std::string item = R"({"type":"object","properties":{"codigo":{"type":"string","pattern":"^[0-9]{1,6}$"},"descricao":{"type":"string","maxLength":80},"quantidade":{"type":"number","exclusiveMinimum":0},"unidade":{"enum":["UN","KG","M","L","CX"]},"valor":{"type":"number","minimum":0},"etiquetas":{"type":"array","uniqueItems":true,"maxItems":6,"items":{"type":"string","maxLength":12}}},"required":["codigo","quantidade","valor"],"additionalProperties":false})";
    // "$schema" names the dialect. Only c0, c1 and c2 are required, though Documento writes all 40
    // properties; closing the object with "additionalProperties" means a name outside c0 to c39 is
    // a finding.
    std::string schema = std::string("{\"$schema\":\"") +
                         (draft7 ? "http://json-schema.org/draft-07/schema#" : "https://json-schema.org/draft/2020-12/schema") +
                         "\",\"" + defs + "\":{\"endereco\":" + endereco + ",\"item\":" + item +
                         "},\"type\":\"object\",\"properties\":{" + props +
                         "},\"required\":[\"c0\",\"c1\",\"c2\"],\"additionalProperties\":false}";
    return schema;
}

// Draws n characters from alfabeto, which must not be empty since its size is the bound given to
// Ate. A character repeated in the alphabet comes up more often.
std::string Texto(Gerador& g, const char* alfabeto, int n) {
    std::string t;
    std::string a(alfabeto);
    for (int i = 0; i < n; ++i) t += a[static_cast<std::size_t>(g.Ate(static_cast<int>(a.size())))];
    return t;
}

// A valid record, or (invalido) one with a single wrong value.
std::string Documento(Gerador& g, bool invalido) {
    std::string d = "{";
    // -1 matches no property index, so a valid record takes the right-hand branch in each case
    // below. The extra draw is made only for an invalid one.
    int errado = invalido ? g.Ate(40) : -1;
    for (int i = 0; i < 40; ++i) {
        if (i) d += ",";
        d += "\"c" + std::to_string(i) + "\":";
        bool e = i == errado;
        switch (i % 8) {
            case 0: {
                // Held as a std::string so that the comparisons below look at the text; on the
                // bare table entries == would compare pointers. The last branch, 11 digits, serves
                // ^\S+$ at c32.
                const std::string p = kPadroes[(i / 8 * 3) % 14];
                std::string v = p == "^[0-9]{4}$" ? Texto(g, "0123456789", 4)
                                : p == "^[0-9]{11}$" ? Texto(g, "0123456789", 11)
                                : p == "^[A-Za-z ]+$" ? Texto(g, "abcdefgh ABC", 12)
                                : p == "^[0-9]+$" ? Texto(g, "0123456789", 9)
                                : p == "^[0-9]{2}/[0-9]{4}$" ? Texto(g, "0123456789", 2) + "/" + Texto(g, "0123456789", 4)
                                : p == "^[a-z_]+$" ? Texto(g, "abcxyz_", 10)
                                : Texto(g, "0123456789", 11);
                d += "\"" + (e ? std::string("??") : v) + "\"";
                break;
            }
            // The draw is 0 to 999998, inside the schema's 0 to 999999; -5 falls below the
            // minimum.
            case 1: d += e ? "-5" : std::to_string(g.Ate(999999)); break;
            case 2: d += e ? "\"Z\"" : "\"" + std::string(1, static_cast<char>('A' + g.Ate(8))) + "\""; break;
            // Months run from 01 to 09 and days from 10 to 18, so each combination is a real date.
            // The wrong value has the right shape but month 13 and day 45.
            case 3: d += e ? "\"2024-13-45\"" : "\"2024-0" + std::to_string(1 + g.Ate(9)) + "-1" + std::to_string(g.Ate(9)) + "\""; break;
            // The fraction is 10 to 98, so it has two digits without padding, in keeping with the
            // schema's "multipleOf" of 0.01.
            case 4: d += e ? "-1.5" : std::to_string(g.Ate(100000)) + "." + std::to_string(10 + g.Ate(89)); break;
            case 5:
                d += "{\"logradouro\":\"Rua " + Texto(g, "abcdefghij", 10) + "\",\"cep\":\"" + Texto(g, "0123456789", 5) +
                     "-" + Texto(g, "0123456789", 3) + "\",\"uf\":\"" + (e ? std::string("sp") : "SP") +
                     "\",\"numero\":" + std::to_string(1 + g.Ate(999)) + "}";
                break;
            case 6: {
                d += "[";
                // Two to five items, well under the "maxItems" of 20.
                int n = 2 + g.Ate(4);
                // A wrong item has a text for a value or a repeated tag.
                bool repetida = e && g.Ate(2) == 0;
                for (int k = 0; k < n; ++k) {
                    if (k) d += ",";
                    std::string a = Texto(g, "abcdef", 5);
                    // The appended x makes the two tags differ, as "abcde" and "abcdex". In a
                    // repeated-tag record the first item holds "abcde" twice, which breaks
                    // "uniqueItems"; otherwise a wrong record gets the text "x" as the first
                    // item's valor.
                    std::string etiquetas = "[\"" + a + "\",\"" + (repetida && k == 0 ? a : a + "x") + "\"]";
                    d += "{\"codigo\":\"" + Texto(g, "0123456789", 5) + "\",\"descricao\":\"" + Texto(g, "abcdefgh ", 30) +
                         "\",\"quantidade\":" + std::to_string(1 + g.Ate(50)) + ",\"unidade\":\"UN\",\"valor\":" +
                         (e && !repetida && k == 0 ? std::string("\"x\"") : std::to_string(g.Ate(10000)) + ".5") +
                         ",\"etiquetas\":" + etiquetas + "}";
                }
                d += "]";
                break;
            }
            default:
                // At c15 and c31 about a third of the correct values are null, so both "anyOf"
                // branches get exercised. The wrong value there is 42, neither string nor null,
                // which fails in either draft; the plain e-mail properties get a string without an
                // @ instead.
                if (i / 8 % 2 && !e && g.Ate(3) == 0) d += "null";
                else d += e ? (i / 8 % 2 ? "42" : "\"sem-arroba\"") : "\"" + Texto(g, "abcdefgh", 8) + "@exemplo.gov.br\"";
                break;
        }
    }
    return d + "}";
}

constexpr int kDocumentosLote = 10000;

// A parsed schema with its parsed documents, plus figures taken from their JSON texts, which are
// not kept. invalidos counts what the validator rejects, not how many records were generated with
// a wrong value.
struct Lote {
    JsonPtr schema;
    std::size_t schemaBytes = 0;
    std::vector<JsonPtr> documentos;
    std::size_t bytes = 0;
    std::size_t menor = 0;
    std::size_t maior = 0;
    std::size_t invalidos = 0;
};

// Builds each draft's batch on first use and keeps it for the rest of the process. The library may
// call a benchmark function several times while choosing an iteration count, and the rows for one
// draft share the batch. Filling takes no lock, so rows using it have to stay single-threaded.
const Lote& LoteDe(bool draft7) {
    static Lote lotes[2];
    Lote& l = lotes[draft7 ? 1 : 0];
    // A null schema marks a batch not yet built.
    if (!l.schema) {
        std::string texto = EsquemaLote(draft7);
        l.schemaBytes = texto.size();
        l.schema = Parse(texto);
        Gerador g{draft7 ? 7u : 2020u};
        for (int i = 0; i < kDocumentosLote; ++i) {
            // Indices 4, 9, 14 and so on ask for a wrong value: 2,000 of the 10,000.
            std::string t = Documento(g, i % 5 == 4);
            l.bytes += t.size();
            // The first document sets the minimum; starting from the initial 0, std::min would
            // stay at 0.
            l.menor = i ? std::min(l.menor, t.size()) : t.size();
            l.maior = std::max(l.maior, t.size());
            l.documentos.push_back(Parse(t));
        }
        // An untimed pass counts the rejected documents, so the timed loops need no counting of
        // their own.
        for (const auto& d : l.documentos) {
            js::IValidationResultPtr r;
            js::JsonSchema::Validate(*l.schema, *d, 0, r);
            if (!r->IsValid()) ++l.invalidos;
        }
    }
    return l;
}

// The rates every row prints: documents, megabytes (10^6 bytes) and calls per second.
void Taxas(benchmark::State& state, double documentos, double bytes, double chamadas) {
    if (documentos > 0) state.counters["docs/s"] = benchmark::Counter(documentos, benchmark::Counter::kIsRate);
    if (bytes > 0) state.counters["MB/s"] = benchmark::Counter(bytes / 1e6, benchmark::Counter::kIsRate);
    state.counters["calls/s"] = benchmark::Counter(chamadas, benchmark::Counter::kIsRate);
}

void ContadoresLote(benchmark::State& state, const Lote& l) {
    // Three iterations over the batch make 30,000 documents. The same number serves as calls,
    // because each document is one validation.
    const double n = static_cast<double>(state.iterations()) * static_cast<double>(l.documentos.size());
    Taxas(state, n, static_cast<double>(state.iterations()) * static_cast<double>(l.bytes), n);
    // 2020-12 leaves "format" an annotation: the wrong dates and e-mail addresses pass there.
    state.counters["invalidos"] = static_cast<double>(l.invalidos);
    state.counters["esquema_KB"] = static_cast<double>(l.schemaBytes) / 1024.0;
    state.counters["doc_KB_min"] = static_cast<double>(l.menor) / 1024.0;
    state.counters["doc_KB_max"] = static_cast<double>(l.maior) / 1024.0;
}

// One iteration validates the whole batch, so the printed time is for 10,000 documents. An
// argument other than 7 selects 2020-12. The batch is fetched before the loop to keep its building
// out of the timing.
void BM_Lote(benchmark::State& state) {
    const Lote& l = LoteDe(state.range(0) == 7);
    for (auto _ : state) {
        for (const auto& d : l.documentos) {
            js::IValidationResultPtr r;
            js::JsonSchema::Validate(*l.schema, *d, 0, r);
            // Keeps the optimizer from discarding the result. r lives inside the loop body, so
            // releasing it is timed as well.
            benchmark::DoNotOptimize(r);
        }
    }
    ContadoresLote(state, l);
}

const char* const kEsquemaArray =
    R"({"type":"array","items":{"type":"object","properties":{"id":{"type":"integer","minimum":1},"nome":{"type":"string","maxLength":60},"valor":{"type":"number"},"ativo":{"type":"boolean"},"tags":{"type":"array","items":{"type":"string"}}},"required":["id","nome"]}})";

// The size is checked before each object, so the text passes the requested bytes by less than one
// object plus the closing bracket. Ids start at 1 because kEsquemaArray sets that as the minimum.
std::string ArrayGrande(std::size_t bytes) {
    std::string d = "[";
    for (std::size_t i = 1; d.size() < bytes; ++i) {
        if (i > 1) d += ",";
        d += "{\"id\":" + std::to_string(i) + ",\"nome\":\"Registro numero " + std::to_string(i) +
             "\",\"valor\":" + std::to_string(i % 1000) + ".25,\"ativo\":true,\"tags\":[\"a\",\"b\"]}";
    }
    return d + "]";
}

struct ArrayParseado {
    std::size_t bytes = 0;
    JsonPtr data;
};

// Parses an array on first request and keeps it, so the later row of the same size reuses it. The
// returned reference stays good when other sizes are added, as std::map does not move its
// elements.
const ArrayParseado& ArrayDe(std::int64_t mb) {
    static std::map<std::int64_t, ArrayParseado> arrays;
    auto& a = arrays[mb];
    if (!a.data) {
        // Shifting by 20 counts in units of 1,048,576 bytes, while Taxas divides by 10^6: the 1 MB
        // array is about 1.05 MB in the MB/s figure.
        std::string text = ArrayGrande(static_cast<std::size_t>(mb) << 20);
        a.bytes = text.size();
        a.data = Parse(text);
    }
    return a;
}

void BM_ArrayGrande(benchmark::State& state) {
    auto schema = Parse(kEsquemaArray);
    const ArrayParseado& a = ArrayDe(state.range(0));
    for (auto _ : state) {
        js::IValidationResultPtr r;
        js::JsonSchema::Validate(*schema, *a.data, 4, r);
        // The generated array meets the schema, so a finding means the row would be timing
        // something else; it is reported as an error.
        if (!r->IsValid()) state.SkipWithError("unexpected findings");
        benchmark::DoNotOptimize(r);
    }
    Taxas(state, 0, static_cast<double>(state.iterations()) * static_cast<double>(a.bytes),
          static_cast<double>(state.iterations()));
    // Feeds the library's own bytes-per-second column, printed beside the MB/s counter.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * a.bytes));
}

const char* EsquemaMinimo(std::int64_t comSchema) {
    return comSchema ? R"({"$schema":"https://json-schema.org/draft/2020-12/schema","type":"integer"})"
                     : R"({"type":"integer"})";
}

// With so little to check, the time is mostly the fixed cost of a call. Schema and data are parsed
// before the loop.
void BM_EsquemaMinimo(benchmark::State& state) {
    auto schema = Parse(EsquemaMinimo(state.range(0)));
    auto data = Parse("1");
    for (auto _ : state) {
        js::IValidationResultPtr r;
        js::JsonSchema::Validate(*schema, *data, 0, r);
        benchmark::DoNotOptimize(r);
    }
    Taxas(state, 0, 0, static_cast<double>(state.iterations()));
}

#ifdef BENCH_HELD_SCHEMA
void BM_LoteRetido(benchmark::State& state) {
    const Lote& l = LoteDe(state.range(0) == 7);
    // Compiled once outside the loop, so the difference from BM_Lote is what the held schema saves
    // per document.
    auto held = js::TCompiledSchema::Compile(*l.schema, 0);
    for (auto _ : state) {
        for (const auto& d : l.documentos) {
            js::IValidationResultPtr r;
            held->Validate(*d, r);
            benchmark::DoNotOptimize(r);
        }
    }
    ContadoresLote(state, l);
}

void BM_ArrayGrandeRetido(benchmark::State& state) {
    // The parsed schema is a temporary destroyed at the end of this statement, so held must not
    // rely on it afterwards. The 4 is the same as in BM_ArrayGrande, keeping the two rows
    // comparable.
    auto held = js::TCompiledSchema::Compile(*Parse(kEsquemaArray), 4);
    const ArrayParseado& a = ArrayDe(state.range(0));
    for (auto _ : state) {
        js::IValidationResultPtr r;
        held->Validate(*a.data, r);
        if (!r->IsValid()) state.SkipWithError("unexpected findings");
        benchmark::DoNotOptimize(r);
    }
    Taxas(state, 0, static_cast<double>(state.iterations()) * static_cast<double>(a.bytes),
          static_cast<double>(state.iterations()));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * a.bytes));
}

void BM_EsquemaMinimoRetido(benchmark::State& state) {
    auto held = js::TCompiledSchema::Compile(*Parse(EsquemaMinimo(state.range(0))), 0);
    auto data = Parse("1");
    for (auto _ : state) {
        js::IValidationResultPtr r;
        held->Validate(*data, r);
        benchmark::DoNotOptimize(r);
    }
    Taxas(state, 0, 0, static_cast<double>(state.iterations()));
}

// The compiled schema is a temporary, so each iteration includes releasing it. LoteDe also
// prepares the documents if no earlier row did, outside the timing.
void BM_Compilar(benchmark::State& state) {
    const Lote& l = LoteDe(state.range(0) == 7);
    for (auto _ : state) benchmark::DoNotOptimize(js::TCompiledSchema::Compile(*l.schema, 0));
    Taxas(state, 0, 0, static_cast<double>(state.iterations()));
}
#endif

// Generates the text again because ArrayDe keeps only the parsed form. Releasing the parsed result
// falls inside each iteration.
void BM_Parse(benchmark::State& state) {
    std::string text = ArrayGrande(static_cast<std::size_t>(state.range(0)) << 20);
    for (auto _ : state) benchmark::DoNotOptimize(Parse(text));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}

void BM_EnumGrande(benchmark::State& state) {
    std::string values;
    // Multiples of 3, from 0 to 5997.
    for (int i = 0; i < 2000; ++i) values += (i ? "," : "") + std::to_string(i * 3);
    auto schema = Parse(R"({"type":"array","items":{"enum":[)" + values + "]}}");
    std::string items;
    // Cycles through the enum values ten times, so each item is found: item 2000 is 0 again. A
    // linear search would average about 1,000 comparisons per item, which makes the lookup method
    // show in the time.
    for (int i = 0; i < 20000; ++i) items += (i ? "," : "") + std::to_string((i % 2000) * 3);
    auto data = Parse("[" + items + "]");
    for (auto _ : state) {
        js::IValidationResultPtr r;
        js::JsonSchema::Validate(*schema, *data, 4, r);
        if (!r->IsValid()) state.SkipWithError("unexpected findings");
    }
}

void BM_UniqueItemsGrande(benchmark::State& state) {
    auto schema = Parse(R"({"uniqueItems":true})");
    std::string items;
    // Objects share "n" and differ only in "id", so no duplicate ends the check early. Comparing
    // each pair would take 199,990,000 comparisons.
    for (int i = 0; i < 20000; ++i) items += (i ? "," : "") + ("{\"id\":" + std::to_string(i) + ",\"n\":\"x\"}");
    auto data = Parse("[" + items + "]");
    for (auto _ : state) {
        js::IValidationResultPtr r;
        js::JsonSchema::Validate(*schema, *data, 4, r);
        if (!r->IsValid()) state.SkipWithError("unexpected findings");
    }
}

}  // namespace

// The argument is the draft: 7, or 2020 for 2020-12.
BENCHMARK(BM_Lote)->Arg(7)->Arg(2020)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ArrayGrande)->Arg(1)->Arg(4)->Arg(16)->Arg(20)->Unit(benchmark::kMillisecond);
#ifdef BENCH_HELD_SCHEMA
BENCHMARK(BM_LoteRetido)->Arg(7)->Arg(2020)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ArrayGrandeRetido)->Arg(1)->Arg(4)->Arg(16)->Arg(20)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EsquemaMinimoRetido)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Compilar)->Arg(7)->Arg(2020)->Unit(benchmark::kMillisecond);
#endif
BENCHMARK(BM_Parse)->Arg(1)->Arg(4)->Arg(16)->Arg(20)->Unit(benchmark::kMillisecond);
// 0 runs the schema without "$schema" and 1 with it, as in the held row.
BENCHMARK(BM_EsquemaMinimo)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EnumGrande)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_UniqueItemsGrande)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
