/*
 * Indexes a JSON schema by identifier and answers which node a URI or fragment names. A registry
 * walks the schema with a stack of scopes, each carrying the base URI in force, and files a
 * resource for each identifier it handles, with the anchors found under it. A reference to an
 * unfiled document loads a bundled meta-schema or a file from a registered folder, which is then
 * filed and indexed in the same way. Resources hold plain pointers into parsed documents, so those
 * documents must outlive them. Parsed bundled documents, their filed resources and the folder list
 * are shared by the whole process.
 */
#include "jsonschema/Registry.h"

#include <algorithm>
#include <atomic>
#include <fstream>
#include <mutex>
#include <optional>
#include <sstream>

#include "jsonschema/EmbeddedFiles.h"
#include "jsonschema/JsonSchema.h"
#include "jsonschema/Utils.h"

namespace qvor::jsonschema {

namespace {

// Changes only A to Z, whatever the locale, and leaves other bytes alone, so the result has the
// same length as the input. FindLocalCopy relies on that when it cuts a matched prefix off by
// size.
std::string LowerAscii(std::string s) {
    for (auto& c : s)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return s;
}

// An empty prefix matches every string, which is why FindLocalCopy skips folders with an empty
// base before asking.
bool StartsWithIgnoreCase(const std::string& s, const std::string& prefix) {
    return s.size() >= prefix.size() && LowerAscii(s.substr(0, prefix.size())) == LowerAscii(prefix);
}

// Identifiers of the bundled documents, lower case, without fragment -> (file, member of the file
// or empty for the whole file).
struct EmbeddedEntry {
    const char* uri;
    const char* file;
    const char* member;
};
// FindEmbeddedMetaSchema lowers the requested URI and cuts it at '#' before the lookup, so an
// entry with a capital letter or a fragment could not be found.
const EmbeddedEntry kEmbeddedTable[] = {
    {"https://json-schema.org/draft-06/schema", "draft6.json", ""},
    {"http://json-schema.org/draft-06/schema", "draft6.json", ""},
    {"https://json-schema.org/draft-07/schema", "draft7.json", ""},
    {"http://json-schema.org/draft-07/schema", "draft7.json", ""},
    {"https://json-schema.org/draft/2019-09/schema", "draft2019-09.json", ""},
    {"http://json-schema.org/draft/2019-09/schema", "draft2019-09.json", ""},
    {"https://json-schema.org/draft/2020-12/schema", "draft2020-12.json", ""},
    {"https://json-schema.org/draft/2019-09/meta/core", "vocabularies.json", "https://json-schema.org/draft/2019-09/meta/core"},
    {"https://json-schema.org/draft/2019-09/meta/applicator", "vocabularies.json", "https://json-schema.org/draft/2019-09/meta/applicator"},
    {"https://json-schema.org/draft/2019-09/meta/validation", "vocabularies.json", "https://json-schema.org/draft/2019-09/meta/validation"},
    {"https://json-schema.org/draft/2019-09/meta/meta-data", "vocabularies.json", "https://json-schema.org/draft/2019-09/meta/meta-data"},
    {"https://json-schema.org/draft/2019-09/meta/format", "vocabularies.json", "https://json-schema.org/draft/2019-09/meta/format"},
    {"https://json-schema.org/draft/2019-09/meta/content", "vocabularies.json", "https://json-schema.org/draft/2019-09/meta/content"},
    {"https://json-schema.org/draft/2020-12/meta/core", "vocabularies.json", "https://json-schema.org/draft/2020-12/meta/core"},
    {"https://json-schema.org/draft/2020-12/meta/applicator", "vocabularies.json", "https://json-schema.org/draft/2020-12/meta/applicator"},
    {"https://json-schema.org/draft/2020-12/meta/unevaluated", "vocabularies.json", "https://json-schema.org/draft/2020-12/meta/unevaluated"},
    {"https://json-schema.org/draft/2020-12/meta/validation", "vocabularies.json", "https://json-schema.org/draft/2020-12/meta/validation"},
    {"https://json-schema.org/draft/2020-12/meta/meta-data", "vocabularies.json", "https://json-schema.org/draft/2020-12/meta/meta-data"},
    {"https://json-schema.org/draft/2020-12/meta/format-annotation", "vocabularies.json", "https://json-schema.org/draft/2020-12/meta/format-annotation"},
    {"https://json-schema.org/draft/2020-12/meta/content", "vocabularies.json", "https://json-schema.org/draft/2020-12/meta/content"},
};

// Parsed once per process; never changed afterwards.
struct EmbeddedDocuments {
    std::unordered_map<std::string, json::JsonPtr> files;
    // Points into the documents owned by `files`, so both maps have to live and die together.
    std::unordered_map<std::string, const JsonValue*> byUri;
};

const EmbeddedDocuments& Embedded() {
    // Initialisation of a function-local static runs once even when several threads arrive
    // together, so later readers need no lock.
    static const EmbeddedDocuments docs = [] {
        EmbeddedDocuments d;
        for (std::size_t i = 0; i < detail::kEmbeddedMetaSchemaCount; ++i) {
            const auto& f = detail::kEmbeddedMetaSchemas[i];
            auto r = json::TryParse(detail::EmbeddedText(f));
            // A document that does not parse is left out here, and the table loop then skips its
            // entries. Looking up such a URI gives null, the same as an unknown one.
            if (r.Ok()) d.files[f.name] = std::move(r.value);
        }
        for (const auto& e : kEmbeddedTable) {
            auto it = d.files.find(e.file);
            if (it == d.files.end()) continue;
            const JsonValue* root = it->second.get();
            // An empty member name keeps the whole file as the root. Otherwise the root is the
            // named member, and a missing member leaves the URI unregistered.
            if (*e.member) root = root->Find(e.member);
            if (root) d.byUri[e.uri] = root;
        }
        return d;
    }();
    return docs;
}

// Maps a URI prefix to a directory: what follows `base` in a URI is read as a path below `folder`.
struct LocalFolder {
    std::string base;
    std::filesystem::path folder;
};
std::mutex gFoldersMutex;
std::vector<LocalFolder> gFolders;
// Atomic because LocalSchemaFoldersGeneration reads it without taking gFoldersMutex.
std::atomic<std::uint64_t> gFoldersGeneration{0};

// The file below `folder` named by the "/"-separated `rest`, each segment matched ignoring ASCII case.
// The file found must still lie inside the folder once links are followed.
std::optional<std::filesystem::path> ConfinedPathIn(const std::filesystem::path& folder, const std::string& rest);

// Finds the file by name first, then compares canonical paths, since a link inside the folder may
// lead out of it. Any exception, such as a folder that does not exist, counts as not found.
std::optional<std::filesystem::path> ConfinedPath(const std::filesystem::path& folder, const std::string& rest) {
    try {
        auto found = ConfinedPathIn(folder, rest);
        if (!found) return std::nullopt;
        auto root = std::filesystem::canonical(folder);
        auto file = std::filesystem::canonical(*found);
        auto r = root.begin();
        auto f = file.begin();
        for (; r != root.end(); ++r, ++f)
            if (f == file.end() || *r != *f) return std::nullopt;
        return file;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

// Descends one directory per segment, taking names from the directory listing instead of appending
// the requested text to a path. An empty `rest`, a leading or doubled '/', and "." or ".."
// segments all give nullopt.
std::optional<std::filesystem::path> ConfinedPathIn(const std::filesystem::path& folder, const std::string& rest) {
    std::filesystem::path current = folder;
    std::size_t start = 0;
    std::error_code ec;
    while (true) {
        std::size_t p = rest.find('/', start);
        std::string seg = rest.substr(start, p == std::string::npos ? std::string::npos : p - start);
        if (seg.empty() || seg == "." || seg == ".." || seg.find('\\') != std::string::npos ||
            seg.find('\0') != std::string::npos)
            return std::nullopt;
        if (!std::filesystem::is_directory(current, ec)) return std::nullopt;
        std::optional<std::filesystem::path> match;
        std::string want = LowerAscii(seg);
        // The error code covers only opening the directory, which then yields no entries.
        // Advancing the iterator can still throw, and ConfinedPath catches that.
        for (const auto& entry : std::filesystem::directory_iterator(current, ec)) {
            std::string name = entry.path().filename().string();
            // An exact name wins and ends the search. Otherwise the first entry that differs only
            // in case is kept, and listing order is unspecified, so two such entries have no fixed
            // winner.
            if (name == seg) {
                match = entry.path();
                break;
            }
            if (!match && LowerAscii(name) == want) match = entry.path();
        }
        if (!match) return std::nullopt;
        current = *match;
        if (p == std::string::npos) break;
        start = p + 1;
    }
    if (!std::filesystem::is_regular_file(current, ec)) return std::nullopt;
    return current;
}

}  // namespace

// Folders are tried in the order they were added. `baseUri` should include its final '/': without
// it the remainder of a URI starts with '/', which makes an empty first segment and matches
// nothing.
void AddLocalSchemaFolder(const std::string& baseUri, const std::filesystem::path& folder) {
    std::lock_guard<std::mutex> lock(gFoldersMutex);
    gFolders.push_back({baseUri, folder});
    ++gFoldersGeneration;
}

// Registries that already loaded a document keep their own parsed copy; only later lookups are
// affected.
void ClearLocalSchemaFolders() {
    std::lock_guard<std::mutex> lock(gFoldersMutex);
    gFolders.clear();
    ++gFoldersGeneration;
}

std::uint64_t LocalSchemaFoldersGeneration() { return gFoldersGeneration.load(); }

// The result belongs to the process-wide store and must not be freed. A URI ending in
// "Draft-07/schema#" is looked up as one ending in "draft-07/schema".
const JsonValue* FindEmbeddedMetaSchema(const std::string& uri) {
    std::string key = LowerAscii(uri);
    auto hash = key.find('#');
    if (hash != std::string::npos) key.erase(hash);
    const auto& d = Embedded();
    auto it = d.byUri.find(key);
    return it == d.byUri.end() ? nullptr : it->second;
}

// ---------------------------------------------------------------------------------------------
// TResource

static std::string UrlDecode(const std::string& s) {
    std::string out;
    for (std::size_t i = 0; i < s.size(); ++i) {
        char c = s[i];
        if (c == '+') {
            out += ' ';
        } else if (c == '%') {
            auto hex = [](char h) -> int {
                if (h >= '0' && h <= '9') return h - '0';
                if (h >= 'a' && h <= 'f') return h - 'a' + 10;
                if (h >= 'A' && h <= 'F') return h - 'A' + 10;
                return -1;
            };
            // Rejects an escape cut short by the end of the text as well as one with non-hex
            // digits. For "%7" the index is 0 and the size 2, so 2 >= 2 throws; "%7B" passes and
            // gives 7 * 16 + 11 = 123, which is '{'. Callers of ResolveFragment can therefore see
            // an exception as well as null.
            if (i + 2 >= s.size() + 0 || hex(s[i + 1]) < 0 || hex(s[i + 2]) < 0)
                throw EJsonSchemaError("Invalid URL encoding in \"" + s + "\"");
            out += static_cast<char>(hex(s[i + 1]) * 16 + hex(s[i + 2]));
            i += 2;
        } else {
            out += c;
        }
    }
    return out;
}

const JsonValue* TResource::ResolveFragment(const std::string& fragment) const {
    std::string ignored;
    return ResolveFragment(fragment, ignored);
}

// An empty fragment is the root, one starting with '/' is followed as a JSON Pointer, and anything
// else is looked up as an anchor. On the pointer path `resolvedBaseURI` picks up the identifiers
// of the nodes passed through, but not that of the node returned, which the caller still has to
// apply.
const JsonValue* TResource::ResolveFragment(const std::string& fragment, std::string& resolvedBaseURI) const {
    resolvedBaseURI = FBaseURI.Unsplit();
    if (fragment.empty()) return FRootSchema;
    std::string f = UrlDecode(fragment);
    if (!f.empty() && f[0] == '#') f.erase(0, 1);
    if (!f.empty() && f[0] == '/') {
        const JsonValue* node = FRootSchema;
        std::string rest = f.substr(1);
        std::size_t start = 0;
        while (true) {
            std::size_t p = rest.find('/', start);
            std::string seg = rest.substr(start, p == std::string::npos ? std::string::npos : p - start);
            // The identifier of the root of a resource filed by it is already in the base.
            if (node && node->IsObject() && !(node == FRootSchema && FFiledFromIdentifier)) {
                for (const char* idName : {"$id", "id"}) {
                    const JsonValue* id = node->Find(idName);
                    if (id && id->IsString() && !id->Text().empty())
                        resolvedBaseURI =
                            TURIReference::New(id->Text()).ResolveWith(TURIReference::New(resolvedBaseURI)).Unsplit();
                }
            }
            std::string decoded;
            // Decoding comes after the split on '/', so a slash escaped inside a member name does
            // not break the segment in two.
            if (!TUtils::DecodeJsonPointerSegment(seg, decoded)) return nullptr;
            if (!node) return nullptr;
            if (node->IsObject()) {
                node = node->Find(decoded);
            } else if (node->IsArray()) {
                // std::stoul accepts signs and leading blanks, so only plain digits may reach it.
                // A digit string too large for it throws and is answered with null below.
                if (decoded.empty() || decoded.find_first_not_of("0123456789") != std::string::npos) return nullptr;
                std::size_t idx = 0;
                try {
                    idx = std::stoul(decoded);
                } catch (...) {
                    return nullptr;
                }
                node = node->Item(idx);
            } else {
                return nullptr;
            }
            if (!node) return nullptr;
            if (p == std::string::npos) break;
            start = p + 1;
        }
        return node;
    }
    // Plain anchors are tried by bare name, then in the base-qualified form VisitAnchor files.
    // Dynamic anchors come last, so a plain anchor of the same name wins.
    auto it = FAnchors.find(f);
    if (it != FAnchors.end()) return it->second;
    it = FAnchors.find(FBaseURI.Unsplit() + "#" + f);
    if (it != FAnchors.end()) return it->second;
    it = FDynamicAnchors.find(f);
    if (it != FDynamicAnchors.end()) return it->second;
    return nullptr;
}

// ---------------------------------------------------------------------------------------------
// TRegistryVisitor

static TURIReference WithoutQueryAndFragment(TURIReference r) {
    // The argument is a copy, so the caller's reference keeps its fragment; VisitId still needs it
    // after this call.
    r.FQuery.clear();
    r.FFragment.clear();
    return r;
}

// `schema` may be null, as in the temporary registry of ImportEmbeddedResources. The scope pushed
// here is never popped, so FScopes.back() is valid throughout. The root resource is not marked as
// filed from an identifier, so ResolveFragment still applies the root's own one.
TRegistryVisitor::TRegistryVisitor(const JsonValue* schema, const std::string& baseURI) : FSchema(schema) {
    FScopes.push_back({baseURI, schema, {}});
    FResources[NormalizeUri(baseURI)] = std::make_unique<TResource>(TURIReference::New(baseURI), schema);
}

void TRegistryVisitor::WalkRoot() { Walk(FSchema); }

// Looks at the innermost scope only, so keywords handled in a parent do not hide those of a child.
bool TRegistryVisitor::HasVisited(const std::string& keyword) const {
    const auto& v = FScopes.back().VisitedKeywords;
    return std::find(v.begin(), v.end(), keyword) != v.end();
}

// Expects the node's scope to be on top of the stack already. A boolean schema has nothing to
// index and returns at once.
void TRegistryVisitor::Walk(const JsonValue* node) {
    if (!node || !node->IsObject()) return;
    int draft = 0;
    if (const JsonValue* s = node->Find("$schema"); s && s->IsString()) draft = DraftFromMetaSchemaUri(s->Text());
    // Unless the node itself names draft 3 or 4, a "$ref" takes over the node: VisitRef indexes
    // its identifier and definitions, and the other siblings are not walked.
    if (const JsonValue* ref = node->Find("$ref"); ref && draft != 3 && draft != 4) {
        VisitRef(*ref);
        return;
    }
    // Members may come in any order, but the identifier has to be applied before subschemas copy
    // the base and before anchors pick their resource. In a node listing "properties" ahead of
    // "$id", "$id" is still handled first.
    static const char* const kPrecedence[] = {"$schema", "$id", "id", "$ref", "properties", "items"};
    for (const char* kw : kPrecedence) {
        const JsonValue* v = node->Find(kw);
        if (v && !HasVisited(kw)) {
            Dispatch(kw, *v);
            FScopes.back().VisitedKeywords.push_back(kw);
        }
    }
    for (const auto& m : node->Members())
        if (!HasVisited(m.name)) Dispatch(m.name, *m.value);
}

// Keywords without a branch are ignored, so a new keyword that holds schemas needs one here for
// the identifiers and anchors below it to be indexed.
void TRegistryVisitor::Dispatch(const std::string& k, const JsonValue& v) {
    if (k == "$id" || k == "id") VisitId(v);
    else if (k == "$ref") VisitRef(v);
    else if (k == "$anchor") VisitAnchor(v);
    else if (k == "$dynamicAnchor") VisitDynamicAnchor(v);
    else if (k == "definitions" || k == "$defs" || k == "properties" || k == "patternProperties") {
        // Member names here are names chosen by the schema, not keywords, so a property called
        // "$id" is not taken for an identifier.
        if (v.IsObject()) VisitObjectOfSchemas(v);
    } else if (k == "allOf" || k == "anyOf" || k == "oneOf" || k == "prefixItems") {
        if (v.IsArray()) VisitArrayOfSchemas(v);
    } else if (k == "items") {
        if (v.IsObject()) VisitSubschema(&v);
        else if (v.IsArray()) VisitArrayOfSchemas(v);
    } else if (k == "not" || k == "if" || k == "then" || k == "else" || k == "additionalProperties" ||
               k == "additionalItems") {
        VisitSubschema(&v);
    }
}

// The child starts from a copy of the parent's base, and popping its scope discards any change. If
// a child moves the base from "a/root" to "a/b", its next sibling starts from "a/root" again.
void TRegistryVisitor::VisitSubschema(const JsonValue* node) {
    if (!node || !(node->IsObject() || node->IsBool())) return;
    Scope s{FScopes.back().BaseURI, node, {}};
    FScopes.push_back(std::move(s));
    Walk(node);
    FScopes.pop_back();
}

void TRegistryVisitor::VisitArrayOfSchemas(const JsonValue& array) {
    for (const auto& item : array.Items()) VisitSubschema(item.get());
}

void TRegistryVisitor::VisitObjectOfSchemas(const JsonValue& object) {
    for (const auto& m : object.Members()) VisitSubschema(m.value.get());
}

void TRegistryVisitor::VisitResourceRoot(const JsonValue* node, const std::string& baseURI) {
    FScopes.push_back({baseURI, node, {}});
    Walk(node);
    FScopes.pop_back();
}

// Moves the scope's base and files a resource under it. With base "a/root.json", the identifier
// "item.json#x" files "a/item.json" and adds the anchor x to it; a bare "#x" stays in the current
// document and only adds the anchor. When an identifier is already filed, the first resource
// stays.
void TRegistryVisitor::VisitId(const JsonValue& value) {
    if (!value.IsString()) return;
    Scope& top = FScopes.back();
    TURIReference resolved = TURIReference::New(value.Text()).ResolveWith(TURIReference::New(top.BaseURI));
    top.BaseURI = resolved.Unsplit();
    TURIReference base = WithoutQueryAndFragment(resolved);
    std::string key = NormalizeUri(base.Unsplit());
    auto& slot = FResources[key];
    if (!slot) {
        slot = std::make_unique<TResource>(base, top.SchemaNode);
        // Tells ResolveFragment that the base already includes this identifier. Applying a
        // relative "sub/" a second time would turn "a/sub/" into "a/sub/sub/".
        slot->SetFiledFromIdentifier();
    }
    if (!resolved.FFragment.empty()) slot->AddAnchor(resolved.FFragment, top.SchemaNode);
    // Marks both spellings, so a node carrying both uses only the one handled first.
    top.VisitedKeywords.push_back("$id");
    top.VisitedKeywords.push_back("id");
}

void TRegistryVisitor::VisitRef(const JsonValue& value) {
    const JsonValue* node = FScopes.back().SchemaNode;
    if (node && node->IsObject() && !HasVisited("$id")) {
        // The identifier of an object whose "$ref" hides its siblings is indexed here; once only.
        const JsonValue* id = node->Find("$id");
        if (id && id->IsString()) VisitId(*id);
        else if ((id = node->Find("id")) && id->IsString()) VisitId(*id);
    }
    if (node && node->IsObject()) {
        if (const JsonValue* d = node->Find("$defs"); d && d->IsObject()) VisitObjectOfSchemas(*d);
        if (const JsonValue* d = node->Find("definitions"); d && d->IsObject()) VisitObjectOfSchemas(*d);
    }
    if (!value.IsString()) return;
    // The scope's base is read only now because VisitId above may have moved it. A local reference
    // such as "#/definitions/a" resolves to the current document, which is filed already and loads
    // nothing.
    TURIReference resolved = TURIReference::New(value.Text()).ResolveWith(TURIReference::New(FScopes.back().BaseURI));
    std::string key = NormalizeUri(WithoutQueryAndFragment(resolved).Unsplit());
    if (!FResources.count(key)) LoadRemoteResource(resolved);
}

void TRegistryVisitor::VisitAnchor(const JsonValue& value) {
    std::string name = value.Text();
    if (!name.empty() && name[0] == '#') name.erase(0, 1);
    // A copy, not a reference: TryFindResource may load a document, whose walk pushes scopes and
    // can reallocate the stack.
    const Scope top = FScopes.back();
    TResource* res = TryFindResource(top.BaseURI);
    if (!res) return;
    // A repeated name within one resource replaces the earlier node.
    res->AddAnchor(name, top.SchemaNode);
    if (!name.empty()) {
        res->AddAnchor("#" + name, top.SchemaNode);
        res->AddAnchor(top.BaseURI + "#" + name, top.SchemaNode);
    }
}

void TRegistryVisitor::VisitDynamicAnchor(const JsonValue& value) {
    std::string name = value.Text();
    if (!name.empty() && name[0] == '#') name.erase(0, 1);
    const Scope top = FScopes.back();
    TResource* res = TryFindResource(top.BaseURI);
    // Kept apart from plain anchors, in the map ResolveFragment consults last.
    if (res && !name.empty()) res->AddDynamicAnchor(name, top.SchemaNode);
}

const JsonValue* TRegistryVisitor::Resolve(const TResource* resource, const std::string& fragment,
                                           std::string* resolvedBaseURI) {
    std::lock_guard<std::recursive_mutex> lock(FLock);
    if (!resource) return nullptr;
    if (resolvedBaseURI) return resource->ResolveFragment(fragment, *resolvedBaseURI);
    return resource->ResolveFragment(fragment);
}

TResource* TRegistryVisitor::TryFindResource(const std::string& uri) {
    // The lock is recursive because loading a document walks it, and an anchor met on that walk
    // calls back into this method on the same thread.
    std::lock_guard<std::recursive_mutex> lock(FLock);
    TURIReference r = WithoutQueryAndFragment(TURIReference::New(uri));
    std::string k2 = r.Unsplit();
    std::string k1 = NormalizeUri(k2);
    auto find = [&]() -> TResource* {
        auto it = FResources.find(k1);
        if (it != FResources.end()) return it->second.get();
        it = FResources.find(k2);
        if (it != FResources.end()) return it->second.get();
        return nullptr;
    };
    if (TResource* res = find()) return res;
    // Loading reports no failure, so the second search decides the result. Null means that neither
    // a bundled document nor a registered folder could supply the URI.
    LoadRemoteResource(r);
    return find();
}

void TRegistryVisitor::LoadRemoteResource(const TURIReference& reference) {
    std::string t = WithoutQueryAndFragment(reference).Unsplit();
    std::string k = NormalizeUri(t);
    if (t.empty() || FResources.count(k) || FInflightResources.count(k)) return;
    FInflightResources.insert(k);
    // Removes the key on each way out, exceptions included. A failed load therefore leaves no
    // trace and is tried again on the next request.
    struct Leave {
        std::unordered_set<std::string>& set;
        std::string key;
        ~Leave() { set.erase(key); }
    } leave{FInflightResources, k};
    if (FImportEmbedded && ImportEmbeddedResources(k, t)) return;
    const JsonValue* root = FindLocalCopy(t);
    if (!root) return;
    // Filed before it is walked, so documents that refer to each other find the entry and the
    // recursion ends.
    FResources[k] = std::make_unique<TResource>(TURIReference::New(k), root);
    VisitResourceRoot(root, k);
}

namespace {
// The resources filed by walking one bundled document in an empty registry.
using EmbeddedResources = std::vector<std::pair<std::string, std::shared_ptr<const TResource>>>;
std::mutex gEmbeddedResourcesMutex;
std::unordered_map<std::string, std::shared_ptr<const EmbeddedResources>> gEmbeddedResources;
constexpr const char* kEmptyRegistryBase = "urn:qvor:embedded-registry";
}  // namespace

// Walks a bundled document once in a temporary registry, caches what that filed, and copies it
// into this one. On false, LoadRemoteResource goes on to walk the document here.
bool TRegistryVisitor::ImportEmbeddedResources(const std::string& key, const std::string& uri) {
    if (!FindEmbeddedMetaSchema(LowerAscii(uri))) return false;
    const std::string cacheKey = key + '\n' + LowerAscii(uri);
    std::shared_ptr<const EmbeddedResources> filed;
    {
        std::lock_guard<std::mutex> lock(gEmbeddedResourcesMutex);
        auto it = gEmbeddedResources.find(cacheKey);
        if (it != gEmbeddedResources.end()) filed = it->second;
    }
    if (!filed) {
        TRegistryVisitor empty(nullptr, kEmptyRegistryBase);
        // Without this the temporary registry would call this method again for the same document,
        // with the cache still unfilled, and never finish.
        empty.FImportEmbedded = false;
        empty.LoadRemoteResource(TURIReference::New(uri));
        auto list = std::make_shared<EmbeddedResources>();
        const std::string emptyKey = NormalizeUri(kEmptyRegistryBase);
        for (auto& [k, res] : empty.FResources)
            if (k != emptyKey) list->emplace_back(k, std::shared_ptr<const TResource>(std::move(res)));
        std::lock_guard<std::mutex> lock(gEmbeddedResourcesMutex);
        // The walk runs without the lock, so two threads may both build a list; emplace keeps the
        // first and both use it.
        filed = gEmbeddedResources.emplace(cacheKey, std::move(list)).first->second;
    }
    // A resource filed under one of these identifiers from elsewhere (the schema itself, for instance)
    // decides how the document is walked: it is then walked as it always was.
    for (const auto& [k, res] : *filed) {
        auto it = FResources.find(k);
        if (it != FResources.end() && it->second->RootSchema() != res->RootSchema()) return false;
        // `key` itself is exempt because LoadRemoteResource has just put it in flight.
        if (k != key && FInflightResources.count(k)) return false;
    }
    // Filing starts only after all entries have passed the checks, so a refusal leaves the
    // registry as it was. Each registry gets its own copies, and anchors it adds do not reach the
    // shared list.
    for (const auto& [k, res] : *filed)
        if (!FResources.count(k)) FResources[k] = std::make_unique<TResource>(*res);
    return true;
}

// Bundled documents come first, so a registered folder cannot replace one. A file that is missing,
// unreadable or does not parse passes the search on to the next folder.
const JsonValue* TRegistryVisitor::FindLocalCopy(const std::string& uri) {
    std::string lower = LowerAscii(uri);
    if (const JsonValue* embedded = FindEmbeddedMetaSchema(lower)) return embedded;
    std::vector<LocalFolder> folders;
    {
        std::lock_guard<std::mutex> lock(gFoldersMutex);
        // Copying the list keeps the mutex from being held while files are read and parsed.
        folders = gFolders;
    }
    for (const auto& f : folders) {
        if (f.base.empty() || !StartsWithIgnoreCase(uri, f.base)) continue;
        auto path = ConfinedPath(f.folder, uri.substr(f.base.size()));
        if (!path) continue;
        std::ifstream in(*path, std::ios::binary);
        if (!in) continue;
        std::ostringstream ss;
        ss << in.rdbuf();
        auto parsed = json::TryParse(ss.str());
        if (!parsed.Ok()) continue;
        // Resources keep raw pointers to this tree, so the registry owns it from here on. Growth
        // of the vector moves the owning pointers, not the documents.
        FOwnedDocuments.push_back(std::move(parsed.value));
        return FOwnedDocuments.back().get();
    }
    return nullptr;
}

}  // namespace qvor::jsonschema
