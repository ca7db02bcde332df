// Building the output: findings (with their messages, hints and paths) and the result of a document decided
// without noting evaluated locations.
#include "jsonschema/Output.h"

namespace qvor::jsonschema::detail {

// ---------------------------------------------------------------------------------------------
// Findings

namespace {
void ReplaceAll(std::string& text, const std::string& from, const std::string& to) {
    if (from.empty()) return;
    for (std::size_t p = text.find(from); p != std::string::npos; p = text.find(from, p + to.size()))
        text.replace(p, from.size(), to);
}
}  // namespace

void TValidationVisitor::AddError(TErrorType type, const std::vector<TMessageParam>& params) {
    const TScope& s = FScopeStack.back();
    TErrorMessage msg = FTranslation->GetMessage(type);
    std::string hint = FindCustomHint(type);
    const JsonValue* parent =
        FScopeStack.size() < 3 ? s.InstanceNode : FScopeStack[FScopeStack.size() - 3].InstanceNode;
    auto e = std::make_shared<TError>();
    std::string schemaPath = s.FrameKeyword ? FramedPath().SchemaPath + "/" + s.FrameKeyword : s.SchemaPath;
    const std::string& instancePath = s.FrameKeyword ? FramedPath().InstancePath : s.InstancePath;
    std::string message = FormatMessage(msg.Error, params);
    std::string standardHint = FormatMessage(msg.Hint, params);
    const JsonValue* schemaNode = s.SchemaNode;
    if (const auto& c = FChain->compiled) {
        // The compiled schema's base URI and nodes stand for this call's own base and the caller's nodes.
        schemaNode = c->Counterpart(schemaNode, FChain->callerSchema);
        if (FChain->callBase.empty()) FChain->callBase = TUtils::UriGenerateRandom();
        for (std::string* text : {&schemaPath, &message, &standardHint}) ReplaceAll(*text, c->base, FChain->callBase);
    }
    e->RootNode(FData)
        .ErrorType(type)
        .ParentNode(parent)
        .SchemaNode(schemaNode)
        .SchemaPath(std::move(schemaPath))
        .InstanceNode(s.InstanceNode)
        .InstancePath(instancePath)
        .ErrorMessage(std::move(message))
        .StandardHint(std::move(standardHint))
        .CustomHint(hint);
    FResult->AddError(e);
}

std::string TValidationVisitor::FindCustomHint(TErrorType type) const {
    const std::string& path = FScopeStack.back().FrameKeyword ? FramedPath().InstancePath : FScopeStack.back().InstancePath;
    if (!FCustomHint || path.empty()) return {};
    const JsonValue* level = FCustomHint;
    for (const auto& seg : TUtils::ParseInstancePath(path)) {
        if (!level->IsObject()) return {};
        if (const JsonValue* next = level->Find(seg)) {
            level = next;
            continue;
        }
        if (const JsonValue* unknown = level->Find("vetUnknown")) {
            level = unknown;
            break;
        }
        return {};
    }
    if (level->IsObject()) {
        const JsonValue* h = level->Find(ErrorTypeName(type));
        if (h && h->IsString()) return h->Text();
        return {};
    }
    if (level->IsString()) return level->Text();
    return {};
}

// The outcome of a document decided without noting evaluated locations (by the quick check, or by a lean
// walk): its findings (none for the quick check, which makes no result of them). The evaluated properties and
// the annotations the walk records are worked out by the walk when first read, once, from the data, which is
// read then.
namespace {
class TLaterResult final : public IValidationResult {
public:
    TLaterResult(std::shared_ptr<const TCompilation> compiled, const JsonValue* data, int draft, TLanguage language,
                 IValidationResultPtr findings)
        : FCompiled(std::move(compiled)), FData(data), FDraft(draft), FLanguage(language), FFindings(std::move(findings)) {}

    std::vector<IErrorPtr> Errors() const override { return FFindings ? FFindings->Errors() : std::vector<IErrorPtr>{}; }
    IValidationResult& AddError(IErrorPtr error) override {
        if (!FFindings) FFindings = std::make_shared<TValidationResult>();
        FFindings->AddError(std::move(error));
        return *this;
    }
    IValidationResult& AddAnnotation(const std::string& keyword, const std::string& value) override {
        Full().AddAnnotation(keyword, value);
        return *this;
    }
    IValidationResult& AddEvaluatedProperty(const std::string& property) override {
        Full().AddEvaluatedProperty(property);
        return *this;
    }
    bool IsValid() const override { return !FFindings || FFindings->IsValid(); }
    const std::unordered_set<std::string>& EvaluatedProperties() const override { return Full().EvaluatedProperties(); }
    std::size_t ErrorCount() const override { return FFindings ? FFindings->ErrorCount() : 0; }
    const std::unordered_set<std::string>& Annotations() const override { return Full().Annotations(); }
    const std::vector<std::string>& EvaluatedPropertiesInOrder() const override {
        return Full().EvaluatedPropertiesInOrder();
    }

private:
    IValidationResult& Full() const {
        std::call_once(FOnce, [this] {
            // The document was already gone through within the budget: this walk is not bounded.
            auto chain = std::make_shared<TChain>(FData);
            chain->limit = std::numeric_limits<std::uint64_t>::max();
            chain->sized = true;
            chain->nextClockCheck = std::numeric_limits<std::uint64_t>::max();
            try {
                FFull = WalkCompiled(FCompiled, nullptr, *FData, FDraft, nullptr, FLanguage, std::move(chain));
            } catch (...) {
                FFull = std::make_shared<TValidationResult>();
            }
            FCompiled.reset();
        });
        return *FFull;
    }
    mutable std::shared_ptr<const TCompilation> FCompiled;
    const JsonValue* FData;
    int FDraft;
    TLanguage FLanguage;
    IValidationResultPtr FFindings;
    mutable std::once_flag FOnce;
    mutable IValidationResultPtr FFull;
};
}  // namespace

namespace {
// The blocks of the results a thread dropped, kept for its next calls: a caller mostly drops a call's result
// before (or just after) making the next one, so most results take no block from the heap. A block dropped on
// another thread than the one that took it joins that other thread's blocks.
struct TResultBlocks {
    static constexpr int kKept = 8;
    void* blocks[kKept];
    int count = 0;
    bool closed = false;  // the thread is ending: blocks go back to the heap
    ~TResultBlocks() {
        closed = true;
        while (count > 0) ::operator delete(blocks[--count]);
    }
};
thread_local TResultBlocks tResultBlocks;

template <typename T>
struct TResultAllocator {
    using value_type = T;
    TResultAllocator() = default;
    template <typename U>
    TResultAllocator(const TResultAllocator<U>&) noexcept {}
    T* allocate(std::size_t n) {
        static_assert(alignof(T) <= __STDCPP_DEFAULT_NEW_ALIGNMENT__);
        TResultBlocks& kept = tResultBlocks;
        if (n == 1 && kept.count > 0) return static_cast<T*>(kept.blocks[--kept.count]);
        return static_cast<T*>(::operator new(n * sizeof(T)));
    }
    void deallocate(T* p, std::size_t n) noexcept {
        TResultBlocks& kept = tResultBlocks;
        if (n == 1 && !kept.closed && kept.count < TResultBlocks::kKept) {
            kept.blocks[kept.count++] = p;
            return;
        }
        ::operator delete(p);
    }
    template <typename U>
    bool operator==(const TResultAllocator<U>&) const noexcept { return true; }
};
}  // namespace

void SetLaterResult(IValidationResultPtr& result, const std::shared_ptr<const TCompilation>& compiled,
                    const JsonValue* data, int draft, TLanguage language, IValidationResultPtr findings) {
    // Every block kept has the one size of a result with its counts: only that type is allocated here.
    result = std::allocate_shared<TLaterResult>(TResultAllocator<TLaterResult>(), compiled, data, draft, language,
                                                std::move(findings));
}

}  // namespace qvor::jsonschema::detail
