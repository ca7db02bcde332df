#pragma once
// Schema registry: every schema resource (the root and each subschema with its own identifier) filed
// under its base URI with the anchors declared inside it; documents named by references and not
// contained in the schema are taken only from the bundled meta-schemas and the registered local
// folders (see JsonSchema.h).
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "jsonschema/URIReference.h"
#include "platform/json/Json.h"

namespace qvor::jsonschema {

using json::JsonValue;

// Changes whenever a local schema folder is added or the folders are cleared (what a reference may load
// changes with them).
std::uint64_t LocalSchemaFoldersGeneration();

class TResource {
public:
    TResource(TURIReference baseURI, const JsonValue* schema) : FBaseURI(std::move(baseURI)), FRootSchema(schema) {}
    void AddAnchor(const std::string& anchor, const JsonValue* node) { FAnchors[anchor] = node; }
    void AddDynamicAnchor(const std::string& anchor, const JsonValue* node) { FDynamicAnchors[anchor] = node; }
    const JsonValue* ResolveFragment(const std::string& fragment) const;
    const JsonValue* ResolveFragment(const std::string& fragment, std::string& resolvedBaseURI) const;
    const JsonValue* RootSchema() const { return FRootSchema; }
    const TURIReference& BaseURI() const { return FBaseURI; }
    // True for a resource filed by the identifier ("$id"/"id") of its root node: its base URI already
    // is that identifier resolved.
    bool FiledFromIdentifier() const { return FFiledFromIdentifier; }
    void SetFiledFromIdentifier() { FFiledFromIdentifier = true; }

private:
    TURIReference FBaseURI;
    std::unordered_map<std::string, const JsonValue*> FAnchors;
    const JsonValue* FRootSchema;
    std::unordered_map<std::string, const JsonValue*> FDynamicAnchors;
    bool FFiledFromIdentifier = false;
};

class TRegistryVisitor {
public:
    // Files the root resource; call WalkRoot to index the whole schema.
    TRegistryVisitor(const JsonValue* schema, const std::string& baseURI);
    void WalkRoot();
    // Finds the resource of a URI (query and fragment ignored), loading a local copy when needed.
    // A registry may serve several validations at once (a compiled schema is shared by threads): finding,
    // loading and resolving a fragment take the registry's lock.
    TResource* TryFindResource(const std::string& uri);
    // ResolveFragment of a resource of this registry, under the registry's lock.
    const JsonValue* Resolve(const TResource* resource, const std::string& fragment,
                             std::string* resolvedBaseURI = nullptr);

private:
    struct Scope {
        std::string BaseURI;
        const JsonValue* SchemaNode = nullptr;
        std::vector<std::string> VisitedKeywords;
    };
    void Walk(const JsonValue* node);
    void Dispatch(const std::string& keyword, const JsonValue& value);
    void VisitSubschema(const JsonValue* node);
    void VisitArrayOfSchemas(const JsonValue& array);
    void VisitObjectOfSchemas(const JsonValue& object);
    void VisitResourceRoot(const JsonValue* node, const std::string& baseURI);
    void VisitId(const JsonValue& value);
    void VisitRef(const JsonValue& value);
    void VisitAnchor(const JsonValue& value);
    void VisitDynamicAnchor(const JsonValue& value);
    void LoadRemoteResource(const TURIReference& reference);
    // Files the resources a bundled document brings (filed once per process by walking it in an empty
    // registry); false, with nothing filed, when one of them is already filed from another document.
    bool ImportEmbeddedResources(const std::string& key, const std::string& uri);
    const JsonValue* FindLocalCopy(const std::string& uri);
    bool HasVisited(const std::string& keyword) const;

    const JsonValue* FSchema;
    std::unordered_map<std::string, std::unique_ptr<TResource>> FResources;
    std::unordered_set<std::string> FInflightResources;
    std::vector<json::JsonPtr> FOwnedDocuments;
    std::vector<Scope> FScopes;
    bool FImportEmbedded = true;
    std::recursive_mutex FLock;
};

}  // namespace qvor::jsonschema
