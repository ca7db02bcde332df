// Internal: the memory rows of a dataset. Each row is one buffer in the Firebird message layout of
// its columns (null flags included), or, in a compact store, a fixed part with the wide texts after it;
// blob columns hold, in place of the blob id, the index of their content in `blobs`. Not part of the
// public interface.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <new>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "platform/db/Dataset.h"

namespace qvor::db::detail {

// Firebird SQL type codes (ibase.h), repeated so that this header stays light.
enum : short {
    kSqlText = 452,
    kSqlVarying = 448,
    kSqlShort = 500,
    kSqlLong = 496,
    kSqlFloat = 482,
    kSqlDouble = 480,
    kSqlTimestamp = 510,
    kSqlBlob = 520,
    kSqlTime = 560,
    kSqlDate = 570,
    kSqlInt64 = 580,
    kSqlBoolean = 32764,
    kSqlNull = 32766,
};

constexpr unsigned kCharsetNone = 0;
constexpr unsigned kCharsetOctets = 1;
constexpr unsigned kCharsetUtf8 = 4;
constexpr unsigned kCharsetWin1252 = 53;

struct Slot {
    short sqlType = kSqlNull;
    short subType = 0;
    unsigned offset = 0;
    unsigned nullOffset = 0;
    unsigned length = 0;     // data bytes (VARYING: the maximum, without the 2-byte length)
    int scale = 0;           // Firebird form: -2 for two decimals
    unsigned charset = kCharsetNone;
    // A wide VARYING column of a compact store: the row's fixed part holds its length and the place of its
    // bytes, which follow the fixed part (see RowStore::compacta).
    bool fora = false;
};

// The fixed part of an out-of-line text: its length and where its bytes start, from the row's start.
struct TextoFora {
    uint32_t n;
    uint32_t off;
};

struct Row {
    uint8_t* data = nullptr;
    UpdateStatus status = UpdateStatus::Unmodified;
    bool dead = false;            // an inserted row that was cancelled or deleted
};

// Row records in fixed blocks: appending never moves earlier records and the blocks are small
// enough for the allocator to reuse, so loading many rows costs no copying and few page faults. A block's
// records are made as they are appended: a dataset of one row pays for one record, not for a block.
template <typename T, size_t BlockSize = 4096>
class Segmented {
    static_assert(std::is_trivially_copyable_v<T> && std::is_trivially_destructible_v<T>);

public:
    T& operator[](size_t i) { return blocks_[i / BlockSize].get()[i % BlockSize]; }
    const T& operator[](size_t i) const { return blocks_[i / BlockSize].get()[i % BlockSize]; }
    size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    void push_back(const T& v) {
        if (next_ == end_) [[unlikely]] NewBlock();
        ::new (static_cast<void*>(next_++)) T(v);
        ++size_;
    }
    T& back() { return (*this)[size_ - 1]; }
    void clear() {
        blocks_.clear();
        size_ = 0;
        next_ = end_ = nullptr;
    }

private:
    struct Free {
        void operator()(T* p) const { ::operator delete(static_cast<void*>(p)); }
    };
    [[gnu::noinline]] void NewBlock() {
        blocks_.emplace_back(static_cast<T*>(::operator new(sizeof(T) * BlockSize)));
        next_ = blocks_.back().get();
        end_ = next_ + BlockSize;
    }
    std::vector<std::unique_ptr<T, Free>> blocks_;
    size_t size_ = 0;
    // The place of the next record and the end of the last block (equal when it is full or none exists).
    T* next_ = nullptr;
    T* end_ = nullptr;
};

struct RowStore {
    std::vector<FieldDef> defs;
    std::vector<Slot> slots;
    unsigned rowSize = 0;
    Segmented<Row> rows;
    std::vector<int> natural;     // live rows in their natural order
    std::vector<std::string> blobs;
    std::unordered_map<int, std::string> errors;
    std::unordered_map<int, uint8_t*> originals;  // saved values of modified and deleted rows
    uint8_t* Original(int row) const {
        auto it = originals.find(row);
        return it == originals.end() ? nullptr : it->second;
    }
    bool trimChar = false;
    bool win1252 = true;          // text is WIN1252 (else passed unchanged)
    // Compact rows (a query's rows with wide VARYING columns): a row is its fixed part of rowSize bytes, the
    // out-of-line slots' bytes after it, each row as long as its texts; a stored row is never written in place
    // (a changed row is written anew and the row points there).
    bool compacta = false;

    // Bumped by every change to the rows already stored (a value written back, a row deleted, undeleted,
    // reverted or committed, the rows emptied); a row appended does not bump it.
    unsigned long geracao = 0;
    void Mudou() { ++geracao; }
    // How many live rows hold each value of one whole-number field (Dataset::OtherRowHolds, asked for every
    // new row's temporary key): built at the store's generation `geracao` over rows [0, linhas), the rows
    // appended later counted when next asked, rebuilt when the generation moved and a walk of the rows has
    // already answered one question at the new generation (`varrida`).
    struct ContagemInteiros {
        int slot = -1;
        unsigned long geracao = 0;
        int varridaSlot = -1;
        unsigned long varrida = 0;
        size_t linhas = 0;
        std::unordered_map<int64_t, int> quantos;
    } contagem;

    struct ChunkFree {
        void operator()(uint8_t* p) const { FreeChunk(p); }
    };
    std::vector<std::unique_ptr<uint8_t, ChunkFree>> chunks;
    std::vector<std::unique_ptr<uint8_t[]>> wide;
    uint8_t* chunkAtual = nullptr;  // the buffer the next rows are taken from
    size_t chunkUsed = 0, chunkRows = 0;
    size_t bytesUsados = 0, bytesChunk = 0;  // compact rows: the bytes taken from chunkAtual and its size
    bool primeiroBuffer = false;    // the store's first small buffer has been taken

    // Row buffers come from large chunks (huge pages where the system offers them), so that
    // loading many rows costs few page faults and no allocation per row. The first rows of a store go
    // into a small buffer of ordinary memory instead: most reads bring a few rows, and a huge page is
    // zeroed whole by the system at its first touch.
    static constexpr size_t kChunkBytes = size_t(4) << 20;
    static constexpr size_t kPrimeiroBufferBytes = size_t(64) << 10;
    static uint8_t* NewChunk();
    static void FreeChunk(uint8_t* p);

    uint8_t* Allocate() {
        if (chunkUsed != chunkRows) [[likely]]
            return chunkAtual + (chunkUsed++) * rowSize;
        return AllocateInNewChunk();
    }
    [[gnu::noinline]] uint8_t* AllocateInNewChunk() {
        const size_t size = std::max(rowSize, 1u);
        chunkUsed = 1;
        if (!primeiroBuffer && size <= kPrimeiroBufferBytes / 4) {
            primeiroBuffer = true;
            chunkRows = kPrimeiroBufferBytes / size;
            wide.emplace_back(new uint8_t[chunkRows * size]);
            return chunkAtual = wide.back().get();
        }
        chunkRows = size > kChunkBytes / 16 ? 1 : kChunkBytes / size;
        if (chunkRows == 1) {  // very wide rows: one allocation each
            wide.emplace_back(new uint8_t[size]);
            return chunkAtual = wide.back().get();
        }
        chunks.emplace_back(NewChunk());
        return chunkAtual = chunks.back().get();
    }
    // A compact store's memory of `n` bytes (8-aligned), from the same chunks.
    uint8_t* AllocateBytes(size_t n) {
        n = (n + 7) & ~size_t(7);
        if (bytesChunk - bytesUsados >= n) [[likely]] {
            uint8_t* p = chunkAtual + bytesUsados;
            bytesUsados += n;
            return p;
        }
        return AllocateBytesInNewChunk(n);
    }
    [[gnu::noinline]] uint8_t* AllocateBytesInNewChunk(size_t n) {
        if (n > kChunkBytes / 16) {  // a very long row: an allocation of its own
            wide.emplace_back(new uint8_t[n]);
            return wide.back().get();
        }
        if (!primeiroBuffer && n <= kPrimeiroBufferBytes / 4) {
            primeiroBuffer = true;
            bytesChunk = kPrimeiroBufferBytes;
            wide.emplace_back(new uint8_t[bytesChunk]);
            chunkAtual = wide.back().get();
        } else {
            bytesChunk = kChunkBytes;
            chunks.emplace_back(NewChunk());
            chunkAtual = chunks.back().get();
        }
        bytesUsados = n;
        return chunkAtual;
    }
    // The bytes of a row: its fixed part and, in a compact store, the texts after it.
    size_t Tamanho(const uint8_t* buf) const {
        if (!compacta) return rowSize;
        size_t fim = rowSize;
        for (const Slot& s : slots) {
            if (!s.fora) continue;
            TextoFora t;
            std::memcpy(&t, buf + s.offset, sizeof t);
            if (t.n > 0) fim = std::max(fim, size_t(t.off) + t.n);
        }
        return fim;
    }
    // A copy of row `src` in the store's memory: as it is, or, compact, its fixed part and then its texts in
    // the order of the slots (an edit buffer may hold older texts no slot points to any more).
    uint8_t* Guarda(const uint8_t* src) {
        if (!compacta) {
            uint8_t* d = Allocate();
            std::memcpy(d, src, rowSize);
            return d;
        }
        size_t n = rowSize;
        for (const Slot& s : slots)
            if (s.fora) n += Texto(s, src).n;
        uint8_t* d = AllocateBytes(n);
        std::memcpy(d, src, rowSize);
        size_t off = rowSize;
        for (const Slot& s : slots) {
            if (!s.fora) continue;
            const TextoFora t = Texto(s, src);
            if (t.n) std::memcpy(d + off, src + t.off, t.n);
            const TextoFora novo{t.n, static_cast<uint32_t>(t.n ? off : 0)};
            std::memcpy(d + s.offset, &novo, sizeof novo);
            off += t.n;
        }
        return d;
    }
    static TextoFora Texto(const Slot& s, const uint8_t* buf) {
        TextoFora t;
        std::memcpy(&t, buf + s.offset, sizeof t);
        return t;
    }
    // How a fetched message becomes a compact row: runs of bytes copied as they are (the fixed columns and
    // the null flags, neighbours joined), and the out-of-line texts (the VARYING and its null flag in the
    // message, the slot in the row).
    struct PlanoCompacto {
        struct Trecho {
            unsigned de, para, n;
        };
        struct Texto {
            unsigned de, nulo, para;
        };
        std::vector<Trecho> trechos;
        std::vector<Texto> textos;
        bool Vazio() const { return textos.empty(); }
    };
    // Makes the store compact when its wide VARYING columns would leave most of each row unused: those
    // columns go out of line and the fixed part is laid out anew. Returns how a message of the layout the
    // store had becomes a row, or an empty plan when the store stays as it is.
    PlanoCompacto Compacta();
    // Message `src` written as a compact row of this store.
    uint8_t* DaMensagem(const PlanoCompacto& plano, const uint8_t* src);
    // A stored row's out-of-line text replaced (outside an edit): the row is written anew.
    void TrocaTexto(Row& r, const Slot& s, std::string_view bytes, bool null);
    // A row given back its saved values `o` (a compact row points to them; any other gets them copied).
    void Restaura(Row& r, uint8_t* o) const {
        if (compacta) r.data = o;
        else std::memcpy(r.data, o, rowSize);
    }
    // A buffer with every column null.
    void InitNull(uint8_t* buf) const {
        std::memset(buf, 0, rowSize);
        for (const Slot& s : slots) SetNull(s, buf, true);
    }
    static bool IsNull(const Slot& s, const uint8_t* buf) {
        int16_t f;
        std::memcpy(&f, buf + s.nullOffset, 2);
        return f != 0;
    }
    static void SetNull(const Slot& s, uint8_t* buf, bool null) {
        int16_t f = null ? -1 : 0;
        std::memcpy(buf + s.nullOffset, &f, 2);
    }
    // Raw bytes of a text or blob column.
    std::string_view Bytes(const Slot& s, const uint8_t* buf) const {
        if (s.fora) {
            const TextoFora t = Texto(s, buf);
            return {reinterpret_cast<const char*>(buf + t.off), t.n};
        }
        if (s.sqlType == kSqlVarying) {
            uint16_t n;
            std::memcpy(&n, buf + s.offset, 2);
            return {reinterpret_cast<const char*>(buf + s.offset + 2), n};
        }
        if (s.sqlType == kSqlText) return {reinterpret_cast<const char*>(buf + s.offset), s.length};
        if (s.sqlType == kSqlBlob) {
            uint64_t idx;
            std::memcpy(&idx, buf + s.offset, 8);
            if (idx < blobs.size()) return blobs[idx];
            return {};
        }
        return {};
    }
    void PutBlob(const Slot& s, uint8_t* buf, std::string value) {
        uint64_t idx = blobs.size();
        blobs.push_back(std::move(value));
        std::memcpy(buf + s.offset, &idx, 8);
        SetNull(s, buf, false);
    }
    // Builds the layout of `defs` (MemTable): offsets, lengths, null flags.
    void Layout();
    // Charset bytes per character of a text slot.
    static unsigned BytesPerChar(unsigned charset) { return charset == kCharsetUtf8 ? 4 : (charset == 3 ? 3 : 1); }
};

// Reads a slot as a Value (text as UTF-8 per the store's charset rule).
Value ReadValue(const RowStore& store, const Slot& slot, const uint8_t* buf);
// Compares two slots' values of the same column (nulls first); <0, 0, >0.
int CompareSlot(const RowStore& store, const Slot& slot, const uint8_t* a, const uint8_t* b, bool caseInsensitive);
// True when the column holds the same bytes in both buffers.
bool SameSlot(const RowStore& store, const Slot& slot, const uint8_t* a, const uint8_t* b);
FieldType TypeOfSlot(const Slot& slot);

}  // namespace qvor::db::detail
