/*
 * Keeps a result set in memory and gives it a cursor, editing, undo, filtering and ordering.
 * InstallStore takes over a RowStore, builds one Field per column, and Rebuild derives order_, the
 * visible rows, from the store's natural list; cursor_ is a position in order_, while
 * order_[cursor_] is an index into store_->rows, which also serves as the bookmark. Edit and
 * Insert work on editBuf_, and Post moves that buffer into the store, keeping the old bytes until
 * CommitUpdates or CancelUpdates settles them. The row bytes live in chunks drawn from one pool
 * shared by the whole process.
 */
#include "platform/db/Dataset.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <mutex>
#include <new>
#include <thread>

#include <sys/mman.h>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "platform/db/CamposInterno.h"
#include "platform/db/Charset.h"
#include "platform/db/RowStore.h"
#include "platform/db/TextoInterno.h"

namespace qvor::db {

using namespace detail;

namespace detail {

namespace {
// Freed chunks wait here for the next loads, so that a load that follows another takes memory already mapped
// in place of fresh pages the system must fault in and zero. The pool holds only chunks the process had in
// use (never more than its largest load took), and a chunk no load takes back within kOcioso is given back to
// the system by a collector thread, which runs only while the pool holds something. The pool frees what it
// holds when it ends, at the program's exit; a dataset released after that frees its chunks directly.
constexpr auto kOcioso = std::chrono::seconds(5);

// A chunk is a mapping of its own, aligned for huge pages: unmapped, it goes straight back to the system
// (a block of the allocator's heap might stay with the process).
uint8_t* MapeiaChunk() {
    constexpr size_t kAlinhamento = size_t(2) << 20;
    const size_t mapa = RowStore::kChunkBytes + kAlinhamento;
    void* m = mmap(nullptr, mapa, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (m == MAP_FAILED) throw std::bad_alloc();
    const uintptr_t inicio = reinterpret_cast<uintptr_t>(m);
    // Rounds the start up to the next 2 MiB boundary; the extra 2 MiB mapped guarantees that a
    // whole chunk still fits behind it. With a mapping that starts at 5 MiB, p is 6 MiB, and the
    // two munmap calls give back 1 MiB before the chunk and 1 MiB after it. An already aligned
    // start leaves nothing to cut in front and the full 2 MiB behind.
    const uintptr_t p = (inicio + kAlinhamento - 1) & ~(kAlinhamento - 1);
    const uintptr_t fim = p + RowStore::kChunkBytes;
    if (p > inicio) munmap(m, p - inicio);
    if (inicio + mapa > fim) munmap(reinterpret_cast<void*>(fim), inicio + mapa - fim);
#ifdef MADV_HUGEPAGE
    // Only a hint: the result is ignored, because a refusal leaves ordinary pages that work just
    // the same.
    madvise(reinterpret_cast<void*>(p), RowStore::kChunkBytes, MADV_HUGEPAGE);
#endif
    return reinterpret_cast<uint8_t*>(p);
}
// Relies on MapeiaChunk having trimmed the mapping to exactly kChunkBytes from p, so the one
// pointer is enough to release it.
void DesmapeiaChunk(uint8_t* p) { munmap(p, RowStore::kChunkBytes); }
std::atomic<bool> gPoolEnded{false};  // trivially destructible: readable to the very end
// One mutex guards chunks, coletando and fim. Loads take from the back of the deque and the
// collector from the front, so the front is the oldest entry and its age alone tells whether there
// is anything to give back.
struct ChunkPool {
    using Relogio = std::chrono::steady_clock;
    struct Guardado {
        uint8_t* p;
        Relogio::time_point desde;
    };
    std::mutex mutex;
    std::condition_variable acorda;
    std::deque<Guardado> chunks;  // in the order freed: the oldest at the front
    std::thread coletor;
    bool coletando = false;       // the collector runs (it ends when the pool is empty)
    bool fim = false;

    // The flag is raised under the mutex, but the join happens after it is released, since the
    // collector must take the mutex again to leave its wait. Once the thread has ended nobody else
    // touches the deque, so the remaining chunks are unmapped without a lock.
    ~ChunkPool() {
        {
            std::lock_guard<std::mutex> lock(mutex);
            fim = true;
            gPoolEnded = true;
        }
        acorda.notify_all();
        if (coletor.joinable()) coletor.join();
        for (const Guardado& g : chunks) DesmapeiaChunk(g.p);
        chunks.clear();
    }
    // Called with the mutex held: a chunk kept, the collector started if it is not running.
    void Guarda(uint8_t* p) {
        chunks.push_back({p, Relogio::now()});
        if (coletando) return;
        // Joining while holding the mutex cannot deadlock: Coleta clears coletando with the mutex
        // held, so seeing it false here means the thread has already let go of the mutex for the
        // last time. Assigning a new thread over one still joinable would terminate the program.
        if (coletor.joinable()) coletor.join();  // it has ended: it only unlocks on its way out
        try {
            coletor = std::thread([this] { Coleta(); });
            coletando = true;
        } catch (...) {  // no thread to give it back later: given back now
            chunks.pop_back();
            DesmapeiaChunk(p);
        }
    }
    // Sleeps until the oldest chunk reaches its limit, then gives back every chunk that has. With
    // chunks freed at 0 s and 3 s it wakes at 5 s, unmaps the first, finds the second not yet due
    // and sleeps until 8 s. When the pool was emptied meanwhile, it wakes at the old limit, sees
    // nothing left and ends.
    void Coleta() {
        std::unique_lock<std::mutex> lock(mutex);
        while (!fim && !chunks.empty()) {
            const Relogio::time_point limite = chunks.front().desde + kOcioso;
            if (Relogio::now() < limite) {
                acorda.wait_until(lock, limite);
                // The whole condition is tested again after any wake-up: the wait may end early,
                // the program may be ending, or a load may have taken the chunk the limit was
                // computed from.
                continue;
            }
            std::vector<uint8_t*> livres;
            while (!chunks.empty() && chunks.front().desde + kOcioso <= Relogio::now()) {
                livres.push_back(chunks.front().p);
                chunks.pop_front();
            }
            // Unmapping is a system call, so it runs without the mutex and loads do not wait for
            // it. The chunks in livres have already left the deque, so no load can be handed one
            // of them.
            lock.unlock();
            for (uint8_t* p : livres) DesmapeiaChunk(p);
            lock.lock();
        }
        coletando = false;
    }
};
// Built at the first use and destroyed at program exit, which is why callers look at gPoolEnded
// before they come here.
ChunkPool& Pool() {
    static ChunkPool pool;
    return pool;
}
}  // namespace

// A chunk from the pool still holds the bytes of its former rows, while a fresh mapping is zeroed;
// a caller must write what it reads and cannot count on zeros. The mapping itself is made after
// the mutex is released.
uint8_t* RowStore::NewChunk() {
    if (!gPoolEnded) {
        ChunkPool& pool = Pool();
        std::lock_guard<std::mutex> lock(pool.mutex);
        if (!pool.chunks.empty()) {  // the last freed: its pages the likeliest still in the caches
            uint8_t* p = pool.chunks.back().p;
            pool.chunks.pop_back();
            return p;
        }
    }
    return MapeiaChunk();
}

void RowStore::FreeChunk(uint8_t* p) {
    if (!p) return;
    if (!gPoolEnded) {
        ChunkPool& pool = Pool();
        std::lock_guard<std::mutex> lock(pool.mutex);
        // Tested again under the mutex, because the pool may have begun to end between the check
        // of gPoolEnded and the lock; a chunk added after that would have no collector to release
        // it.
        if (!pool.fim) {
            pool.Guarda(p);
            return;
        }
    }
    DesmapeiaChunk(p);
}

}  // namespace detail

// Empties the pool at once instead of waiting for the collector. The deque is swapped out under
// the mutex and unmapped after it, so loads are held up only for the swap. With glibc, malloc_trim
// then returns the free memory of the heap as well. Chunks in use by open datasets are not
// touched.
void LiberaMemoriaOciosa() {
    std::deque<detail::ChunkPool::Guardado> guardados;
    if (!detail::gPoolEnded) {
        detail::ChunkPool& pool = detail::Pool();
        std::lock_guard<std::mutex> lock(pool.mutex);
        guardados.swap(pool.chunks);
    }
    for (const auto& g : guardados) detail::DesmapeiaChunk(g.p);
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

namespace detail {

// An integer column with a negative scale is a fixed-point number: an Int64 slot with scale -2
// gives Decimal, with scale 0 BigInt. A blob of subtype 1 is text and gives Memo, any other
// subtype Blob.
FieldType TypeOfSlot(const Slot& s) {
    switch (s.sqlType) {
        case kSqlText: return FieldType::FixedChar;
        case kSqlVarying: return FieldType::String;
        case kSqlShort: return s.scale < 0 ? FieldType::Decimal : FieldType::SmallInt;
        case kSqlLong: return s.scale < 0 ? FieldType::Decimal : FieldType::Integer;
        case kSqlInt64: return s.scale < 0 ? FieldType::Decimal : FieldType::BigInt;
        case kSqlFloat:
        case kSqlDouble: return FieldType::Float;
        case kSqlDate: return FieldType::Date;
        case kSqlTime: return FieldType::Time;
        case kSqlTimestamp: return FieldType::DateTime;
        case kSqlBoolean: return FieldType::Boolean;
        case kSqlBlob: return s.subType == 1 ? FieldType::Memo : FieldType::Blob;
        default: return FieldType::Unknown;
    }
}

// Turns the field definitions into slots for a store that is built in memory. Each value is
// followed by a 2-byte null flag. For a SmallInt and a String of size 10: the number lies at 0 and
// its flag at 2, the text at 4 (2 bytes of length plus 10) and its flag at 16, which ends at 18
// and is rounded up to a row of 24 bytes.
void RowStore::Layout() {
    slots.clear();
    unsigned off = 0;
    auto align = [&](unsigned a) { off = (off + a - 1) / a * a; };
    for (FieldDef& d : defs) {
        Slot s;
        s.charset = kCharsetWin1252;
        switch (d.type) {
            case FieldType::String:
            case FieldType::FixedChar:
                // A text without a declared size cannot be given a fixed width, so it is kept as a
                // text blob, with 8 bytes in the row.
                if (d.size <= 0) {
                    s.sqlType = kSqlBlob;
                    s.subType = 1;
                    s.length = 8;
                } else {
                    s.sqlType = d.type == FieldType::String ? kSqlVarying : kSqlText;
                    s.length = static_cast<unsigned>(d.size);
                }
                break;
            case FieldType::Memo: s.sqlType = kSqlBlob; s.subType = 1; s.length = 8; break;
            case FieldType::Blob: s.sqlType = kSqlBlob; s.subType = 0; s.length = 8; s.charset = kCharsetOctets; break;
            case FieldType::SmallInt: s.sqlType = kSqlShort; s.length = 2; break;
            case FieldType::Integer: s.sqlType = kSqlLong; s.length = 4; break;
            case FieldType::BigInt: s.sqlType = kSqlInt64; s.length = 8; break;
            case FieldType::Decimal:
                s.sqlType = kSqlInt64;
                s.length = 8;
                // The definition counts decimals as a positive number, the slot as a negative
                // power of ten: 2 decimals become scale -2. ReadValue and Sum turn the sign back.
                s.scale = -d.scale;
                if (d.precision == 0) d.precision = 18;
                break;
            case FieldType::Float: s.sqlType = kSqlDouble; s.length = 8; break;
            case FieldType::Date: s.sqlType = kSqlDate; s.length = 4; break;
            case FieldType::Time: s.sqlType = kSqlTime; s.length = 4; break;
            case FieldType::DateTime: s.sqlType = kSqlTimestamp; s.length = 8; break;
            case FieldType::Boolean: s.sqlType = kSqlBoolean; s.length = 1; break;
            case FieldType::Unknown: s.sqlType = kSqlLong; s.length = 4; break;
        }
        if (s.sqlType == kSqlVarying) {
            align(2);
            s.offset = off;
            off += 2 + s.length;
        } else {
            // Fixed text needs no alignment, and a timestamp is aligned to 4 although it takes 8
            // bytes. The other types are aligned to their own length, at most 8.
            align(std::min(8u, s.sqlType == kSqlText ? 1u : (s.sqlType == kSqlTimestamp ? 4u : s.length)));
            s.offset = off;
            off += s.length;
        }
        align(2);
        s.nullOffset = off;
        off += 2;
        slots.push_back(s);
    }
    align(8);
    // Even a store without columns gets a row of 8 bytes, so a row always has some size.
    rowSize = std::max(off, 8u);
}

// Changes the slots from the layout of the incoming message to a compact one, where each wide
// varying text leaves only a length and an offset in the row and its bytes go behind it. The
// returned plan tells DaMensagem how to turn a message into such a row. Must run before rows are
// stored, since every offset and rowSize change.
RowStore::PlanoCompacto RowStore::Compacta() {
    // Only columns wide enough to matter go out of line; a store whose rows would shrink by little stays.
    constexpr unsigned kLargo = 24, kGanho = 64;
    unsigned ganho = 0;
    for (const Slot& s : slots)
        if (s.sqlType == kSqlVarying && s.length > kLargo) ganho += s.length + 2 - sizeof(TextoFora);
    // An empty plan with compacta left false means that the layout was not changed. One column of
    // 50 characters saves less than 64 bytes and does not qualify alone; two such columns may do
    // so together, because the gain is summed over the row.
    if (ganho < kGanho) return {};
    // The slots are overwritten below, so the message's own offsets are kept here for the plan.
    const std::vector<Slot> fio = slots;
    unsigned off = 0;
    auto align = [&](unsigned a) { off = (off + a - 1) / a * a; };
    for (Slot& s : slots) {
        if (s.sqlType == kSqlVarying && s.length > kLargo) {
            s.fora = true;
            align(4);
            s.offset = off;
            off += sizeof(TextoFora);
        } else if (s.sqlType == kSqlVarying) {
            align(2);
            s.offset = off;
            off += 2 + s.length;
        } else {
            const unsigned bytes = s.sqlType == kSqlBlob ? 8 : s.length;
            // The lower bound of 1 keeps align from dividing by zero for a slot of length 0.
            align(s.sqlType == kSqlText ? 1u : std::min(8u, s.sqlType == kSqlTimestamp ? 4u : std::max(bytes, 1u)));
            s.offset = off;
            off += bytes;
        }
        align(2);
        s.nullOffset = off;
        off += 2;
    }
    align(8);
    rowSize = std::max(off, 8u);
    compacta = true;
    PlanoCompacto plano;
    // a run goes on over a gap of alignment that both layouts have alike (the row's padding is never read)
    auto copia = [&](unsigned de, unsigned para, unsigned n) {
        // Joins neighbouring copies into one memcpy. After a run of 6 bytes from 0 to 0, a value
        // of 8 bytes from 8 to 8 has the same gap of 2 on both sides, so the run becomes 16 bytes
        // long. When an out-of-line text lies between, the gaps differ and a new run starts.
        if (!plano.trechos.empty()) {
            PlanoCompacto::Trecho& t = plano.trechos.back();
            const unsigned fimDe = t.de + t.n, fimPara = t.para + t.n;
            if (de >= fimDe && para >= fimPara && de - fimDe == para - fimPara && de - fimDe < 8) {
                t.n = de + n - t.de;
                return;
            }
        }
        plano.trechos.push_back({de, para, n});
    };
    for (size_t i = 0; i < slots.size(); ++i) {
        const Slot& s = slots[i];
        const Slot& w = fio[i];
        if (s.fora) {
            plano.textos.push_back({w.offset, w.nullOffset, s.offset});
        } else {
            copia(w.offset, s.offset, s.sqlType == kSqlVarying ? 2 + s.length : (s.sqlType == kSqlBlob ? 8 : s.length));
        }
        // The null flag of an out-of-line text is copied like any other, so IsNull works on the
        // compact row without looking at the text.
        copia(w.nullOffset, s.nullOffset, 2);
    }
    return plano;
}

// Builds one compact row from a message in two passes: the first adds up the lengths to allocate
// once, the second copies. With rowSize 40 and texts of 5 and 3 bytes it allocates 48, and the
// descriptors become {5, 40} and {3, 45}. The lengths of null texts are not read, as a null
// value's bytes carry no meaning.
uint8_t* RowStore::DaMensagem(const PlanoCompacto& plano, const uint8_t* src) {
    auto nulo = [&](const PlanoCompacto::Texto& t) {
        int16_t f;
        std::memcpy(&f, src + t.nulo, 2);
        return f != 0;
    };
    auto tamanho = [&](const PlanoCompacto::Texto& t) {
        uint16_t len;
        std::memcpy(&len, src + t.de, 2);
        return len;
    };
    size_t n = rowSize;
    for (const PlanoCompacto::Texto& t : plano.textos)
        if (!nulo(t)) n += tamanho(t);
    uint8_t* d = AllocateBytes(n);
    for (const PlanoCompacto::Trecho& t : plano.trechos) std::memcpy(d + t.para, src + t.de, t.n);
    size_t tail = rowSize;
    for (const PlanoCompacto::Texto& t : plano.textos) {
        // Null and empty texts both get {0, 0} and take no tail bytes; only the null flag tells
        // them apart.
        TextoFora f{0, 0};
        if (!nulo(t)) {
            const uint16_t len = tamanho(t);
            if (len) {
                std::memcpy(d + tail, src + t.de + 2, len);
                // The offset counts from the start of the row, not from memory, so a row copied
                // whole, as Edit does into editBuf_, keeps its texts readable.
                f = {len, static_cast<uint32_t>(tail)};
                tail += len;
            }
        }
        std::memcpy(d + t.para, &f, sizeof f);
    }
    return d;
}

// Gives a row a new out-of-line text by writing a new record, since the bytes behind the row have
// no room to grow. The new text is appended and the descriptor pointed at it: a record of 48 bytes
// and a text of 6 give the descriptor {6, 48}. The old record stays as it was, so a pointer to it
// kept in originals still shows the old value.
void RowStore::TrocaTexto(Row& r, const Slot& s, std::string_view bytes, bool null) {
    const size_t tamanho = Tamanho(r.data);
    std::vector<uint8_t> novo(r.data, r.data + tamanho);
    novo.insert(novo.end(), bytes.begin(), bytes.end());
    const TextoFora t{static_cast<uint32_t>(bytes.size()), static_cast<uint32_t>(bytes.empty() ? 0 : tamanho)};
    std::memcpy(novo.data() + s.offset, &t, sizeof t);
    SetNull(s, novo.data(), null);
    // The row is switched over last, after the old record was read and the new one completed.
    r.data = Guarda(novo.data());
}

// Reads one column of a raw row into a Value. An integer slot with scale -2 holding 12345 comes
// back as Decimal(12345, 2), that is 123.45. A date carries a flag that is false only for the pure
// date type.
Value ReadValue(const RowStore& st, const Slot& s, const uint8_t* buf) {
    if (RowStore::IsNull(s, buf)) return std::monostate{};
    if (IsIntSlot(s)) {
        int64_t v = ReadInt(s, buf);
        if (s.scale < 0) return Decimal(v, -s.scale);
        return v;
    }
    if (s.sqlType == kSqlFloat || s.sqlType == kSqlDouble) return ReadDouble(s, buf);
    if (IsDateSlot(s)) return DateValue{ReadDateTime(s, buf), s.sqlType != kSqlDate};
    if (s.sqlType == kSqlBoolean) return buf[s.offset] != 0;
    std::string_view bytes = st.Bytes(s, buf);
    if (s.sqlType == kSqlText && st.trimChar) bytes = TrimRight(bytes);
    // Binary blobs keep their bytes, and so does every text of a store that is not WIN1252; only
    // WIN1252 text is converted to UTF-8.
    if ((s.sqlType == kSqlBlob && s.subType != 1) || !st.win1252) return std::string(bytes);
    return Win1252ToUtf8(bytes);
}

// Three-way comparison used for ordering: nulls are equal to each other and come before every
// value. Text is compared byte by byte, so without ci lower case sorts after upper case and
// accented letters after both. Fixed-width text is compared without its trailing blanks, which are
// only padding.
int CompareSlot(const RowStore& st, const Slot& s, const uint8_t* a, const uint8_t* b, bool ci) {
    bool na = RowStore::IsNull(s, a), nb = RowStore::IsNull(s, b);
    if (na || nb) return na == nb ? 0 : (na ? -1 : 1);
    if (IsIntSlot(s)) {
        int64_t x = ReadInt(s, a), y = ReadInt(s, b);
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    if (s.sqlType == kSqlFloat || s.sqlType == kSqlDouble || IsDateSlot(s)) {
        double x = IsDateSlot(s) ? ReadDateTime(s, a) : ReadDouble(s, a);
        double y = IsDateSlot(s) ? ReadDateTime(s, b) : ReadDouble(s, b);
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    if (s.sqlType == kSqlBoolean) return static_cast<int>(a[s.offset] != 0) - static_cast<int>(b[s.offset] != 0);
    std::string_view x = st.Bytes(s, a), y = st.Bytes(s, b);
    if (s.sqlType == kSqlText) {
        x = TrimRight(x);
        y = TrimRight(y);
    }
    if (ci) {
        std::string ux = Upper(Win1252ToUtf8(x)), uy = Upper(Win1252ToUtf8(y));
        return ux.compare(uy) < 0 ? -1 : (ux == uy ? 0 : 1);
    }
    int c = x.compare(y);
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

// Asks whether two rows hold the same stored bytes, which is stricter than CompareSlot returning
// 0: trailing blanks of fixed text are not trimmed here, and numbers are compared by their bytes,
// so 0.0 and -0.0 differ.
bool SameSlot(const RowStore& st, const Slot& s, const uint8_t* a, const uint8_t* b) {
    bool na = RowStore::IsNull(s, a), nb = RowStore::IsNull(s, b);
    if (na || nb) return na == nb;
    if (s.sqlType == kSqlBlob || IsTextSlot(s)) return st.Bytes(s, a) == st.Bytes(s, b);
    return std::memcmp(a + s.offset, b + s.offset, s.length) == 0;
}

}  // namespace detail

// ---------------------------------------------------------------------------------------------
// Dataset

Dataset::Dataset(std::string name) : name_(std::move(name)) {}
Dataset::~Dataset() = default;

std::string Dataset::Prefix() const { return name_.empty() ? std::string() : name_ + ": "; }

void detail::RaiseClosedDataset() {
    throw DbError(DbErrorKind::ClosedDataset, "Cannot perform this operation on a closed dataset");
}

void Dataset::CheckOpen() const {
    if (state_ == DatasetState::Inactive) [[unlikely]] RaiseClosedDataset();
}

void Dataset::CheckBidirectional() const {
    // A closed dataset passes, so a filter or an order may be set before opening; InstallStore
    // then checks the combination once the dataset is open. Methods that need data call CheckOpen
    // first.
    if (uniDirectional_ && state_ != DatasetState::Inactive)
        throw DbError(DbErrorKind::Usage, Prefix() + "Operation not allowed on a unidirectional dataset");
}

// Every move of the cursor goes through here, so a pending edit or insert is posted first. When
// that post throws, the caller stops before it has changed the cursor.
void Dataset::CheckBrowse() {
    CheckOpen();
    if (state_ == DatasetState::Edit || state_ == DatasetState::Insert) Post();
}

// The before-close hook still sees the rows and the after-close hook does not. Both are skipped on
// a closed dataset. An edit in progress is dropped, not posted.
void Dataset::Close() {
    const bool open = IsOpen();
    if (open && beforeClose_) beforeClose_(*this);
    ReleaseStore();
    if (open && afterClose_) afterClose_(*this);
}

// Resets everything tied to the current rows. Pointers to Field objects end here, while settings
// such as the filter, the index field names and the field settings stay for the next opening.
void Dataset::ReleaseStore() {
    state_ = DatasetState::Inactive;
    fields_.clear();
    fieldsByName_.clear();
    store_.reset();
    order_.clear();
    cursor_ = -1;
    eof_ = bof_ = true;
    editBuf_.clear();
    editRow_ = -1;
    uniRecNo_ = 0;
}

void Dataset::InstallStore(std::unique_ptr<RowStore> store) {
    ReleaseStore();
    store_ = std::move(store);
    for (int i = 0; i < static_cast<int>(store_->defs.size()); ++i) {
        auto f = std::unique_ptr<Field>(new Field(this, i));
        f->required_ = store_->defs[i].required;
        f->readOnly_ = store_->defs[i].readOnly;
        fields_.push_back(std::move(f));
    }
    // The name table must be ready before the settings and the index names are applied, as both
    // look their fields up through FindField.
    IndexFieldNamesForLookUp();
    // Set before the check below, because CheckBidirectional lets an inactive dataset pass.
    state_ = DatasetState::Browse;
    try {
        if (uniDirectional_ && (filter_ || !indexFieldNames_.empty())) CheckBidirectional();
        ApplyFieldSettings();
        ApplyIndexFieldNames();
    } catch (...) {
        // A name that does not exist, or a filter or order on a forward-only dataset, leaves the
        // dataset closed rather than half open.
        ReleaseStore();
        throw;
    }
    Rebuild(false);
    // Set before First, which refuses a forward-only dataset whose record number is above 1.
    uniRecNo_ = order_.empty() ? 0 : 1;
    First();
}

void Dataset::ApplyFieldSettings() {
    for (const FieldSettings& s : fieldSettings_) {
        Field* f = FindField(s.name);
        if (!f) RaiseFieldNotFound(s.name);
        if (s.required) f->SetRequired(*s.required);
        f->SetDisplayFormat(s.displayFormat);
        f->SetEditMask(s.editMask);
    }
}

void Dataset::SetIndexFieldNames(const std::string& names) {
    if (!names.empty()) CheckBidirectional();
    const std::string before = indexFieldNames_;
    indexFieldNames_ = names;
    // Without a store the names are only remembered; InstallStore applies them at the next
    // opening.
    if (!store_) return;
    try {
        ApplyIndexFieldNames();
    } catch (...) {
        // ApplyIndexFieldNames resolves every name before it changes the order, so after a failure
        // the old comparator is still in force and only the text has to be put back.
        indexFieldNames_ = before;
        throw;
    }
    Rebuild(true);
}

// Splits the list at semicolons, ignoring blanks around names and empty entries: "NOME; DATA;"
// gives the two columns NOME and DATA. The loop also runs for an empty list, finds no column and
// clears the order, including one given through SetOrderComparator.
void Dataset::ApplyIndexFieldNames() {
    std::vector<int> cols;
    size_t start = 0;
    while (start <= indexFieldNames_.size()) {
        size_t end = indexFieldNames_.find(';', start);
        if (end == std::string::npos) end = indexFieldNames_.size();
        std::string name = indexFieldNames_.substr(start, end - start);
        while (!name.empty() && name.front() == ' ') name.erase(name.begin());
        while (!name.empty() && name.back() == ' ') name.pop_back();
        if (!name.empty()) {
            Field* f = FindField(name);
            if (!f) RaiseFieldNotFound(name);
            cols.push_back(f->Index());
        }
        start = end + 1;
    }
    orderCols_ = cols;
    if (cols.empty()) {
        orderLess_ = nullptr;
        return;
    }
    RowStore* st = store_.get();
    // Compares two row indices column by column, the first difference deciding. It captures the
    // store by plain pointer, so it is valid only while that store is installed; InstallStore
    // builds it anew for each store. Rows equal in all columns are left to the sort, which keeps
    // their natural order.
    orderLess_ = [st, cols](int a, int b) {
        for (int c : cols) {
            int r = CompareSlot(*st, st->slots[c], st->rows[a].data, st->rows[b].data, false);
            if (r != 0) return r < 0;
        }
        return false;
    };
}

namespace {
// Rules shared by every dataset of the process. The pointer is not owned, so the object must live
// as long as it is installed; null means no rules.
std::atomic<const DatasetRules*> g_rules{nullptr};
}  // namespace

void InstallDatasetRules(const DatasetRules* rules) { g_rules.store(rules); }
const DatasetRules* InstalledDatasetRules() { return g_rules.load(); }

void Dataset::DoBeforeOpen() {
    if (beforeOpen_) beforeOpen_(*this);
}
void Dataset::DoAfterOpen() {
    if (const DatasetRules* r = g_rules.load()) r->AfterOpen(*this);
    if (afterOpen_) afterOpen_(*this);
}
// The dataset's own handler runs before the common rules, so the rules see the values it filled
// in. DoBeforePost keeps the same order, while DoAfterOpen runs the rules first.
void Dataset::DoOnNewRecord() {
    if (onNewRecord_) onNewRecord_(*this);
    if (const DatasetRules* r = g_rules.load()) r->NewRecord(*this);
}
void Dataset::DoBeforePost() {
    if (beforePost_) beforePost_(*this);
    if (const DatasetRules* r = g_rules.load()) r->BeforePost(*this);
}
void Dataset::DoAfterPost() {
    if (afterPost_) afterPost_(*this);
}

int Dataset::FieldCount() const { return static_cast<int>(fields_.size()); }

Field& Dataset::FieldAt(int index) {
    CheckOpen();
    return *fields_.at(static_cast<size_t>(index));
}

namespace {
// The hash of a name with its ASCII letters in one case (the case EqualsNoCase ignores).
std::size_t HashNoCase(std::string_view name) {
    std::size_t h = 1469598103934665603ull;
    for (char c : name) {
        unsigned char x = static_cast<unsigned char>(c);
        if (x >= 'a' && x <= 'z') x = static_cast<unsigned char>(x - 32);
        h = (h ^ x) * 1099511628211ull;
    }
    return h;
}
}  // namespace

// Builds an open-addressing table from field names to indices. Its size is a power of two, so a
// mask can replace the division, and at least twice the number of fields, so free places remain
// and every probe ends. Four fields get 8 places, five get 16.
void Dataset::IndexFieldNamesForLookUp() {
    std::size_t size = 8;
    while (size < 2 * store_->defs.size()) size *= 2;
    fieldsByName_.assign(size, -1);
    for (int i = 0; i < static_cast<int>(store_->defs.size()); ++i) {
        const std::string& name = store_->defs[static_cast<size_t>(i)].name;
        for (std::size_t k = HashNoCase(name) & (size - 1);; k = (k + 1) & (size - 1)) {
            int& slot = fieldsByName_[k];
            if (slot < 0) {
                slot = i;
                break;
            }
            if (EqualsNoCase(store_->defs[static_cast<size_t>(slot)].name, name)) break;  // the first keeps the name
        }
    }
}

// Follows the same probe sequence as the builder: the first free place proves that the name is
// absent. Returns null for a closed dataset as well as for an unknown name, and FieldByName tells
// the two apart.
Field* Dataset::FindField(std::string_view name) {
    if (!store_ || fieldsByName_.empty()) return nullptr;
    const std::size_t mask = fieldsByName_.size() - 1;
    for (std::size_t k = HashNoCase(name) & mask;; k = (k + 1) & mask) {
        const int i = fieldsByName_[k];
        if (i < 0) return nullptr;
        if (EqualsNoCase(store_->defs[static_cast<size_t>(i)].name, name)) return fields_[static_cast<size_t>(i)].get();
    }
}

void Dataset::RaiseFieldNotFound(std::string_view name) const {
    throw DbError(DbErrorKind::FieldNotFound, Prefix() + "Field '" + std::string(name) + "' not found");
}

Field& Dataset::FieldByName(std::string_view name) {
    Field* f = FindField(name);
    if (!f) {
        if (!store_) CheckOpen();
        RaiseFieldNotFound(name);
    }
    return *f;
}

const std::vector<FieldDef>& Dataset::FieldDefs() const {
    static const std::vector<FieldDef> none;
    return store_ ? store_->defs : none;
}

std::vector<std::string> Dataset::FieldNames() const {
    std::vector<std::string> r;
    for (const FieldDef& d : FieldDefs()) r.push_back(d.name);
    return r;
}

// Translates the cursor into a row index of the store, or -1 when there is no current row.
int Dataset::CurrentRow() const {
    if (cursor_ < 0 || cursor_ >= static_cast<int>(order_.size())) return -1;
    return order_[cursor_];
}

int Dataset::PositionOfRow(int row) const {
    for (size_t i = 0; i < order_.size(); ++i)
        if (order_[i] == row) return static_cast<int>(i);
    return -1;
}

void Dataset::SetOrderComparator(std::function<bool(int, int)> less) {
    orderLess_ = std::move(less);
    // No columns are known for a comparator given from outside, so VisaoDependeDe must assume that
    // any field can matter.
    orderCols_.clear();
    if (store_) Rebuild(true);
}

// Tells whether a change of this field can alter which rows are visible or their order. A filter
// may read anything, so it always counts.
bool Dataset::VisaoDependeDe(int field) const {
    if (filter_) return true;
    if (!orderLess_) return false;
    return orderCols_.empty() || std::find(orderCols_.begin(), orderCols_.end(), field) != orderCols_.end();
}

// Tries to keep a sorted view right after one row changed, without sorting it all again; false
// asks the caller for a full Rebuild. An appended row goes after its equals: with keys 10, 20, 20,
// 30, a new 20 lands at position 3, where the stable sort would put it. This holds only for a row
// at the end of the natural order, so PostRow excludes rows inserted before another.
bool Dataset::RecolocaSemReordenar(bool inserida, int row) {
    if (filter_ || !orderLess_) return false;
    if (inserida) {
        // the last row of the natural order: after every visible row that does not sort after it
        const auto it = std::upper_bound(order_.begin(), order_.end(), row, orderLess_);
        cursor_ = static_cast<int>(it - order_.begin());
        order_.insert(it, row);
        return true;
    }
    const int pos = PositionOfRow(row);
    if (pos < 0) return false;
    const int n = static_cast<int>(order_.size());
    // strictly between its neighbours it has one place only, whatever the natural order of equal rows
    if (pos > 0 && !orderLess_(order_[pos - 1], row)) return false;
    if (pos + 1 < n && !orderLess_(row, order_[pos + 1])) return false;
    cursor_ = pos;
    return true;
}

void Dataset::ReposicionaComoRebuild() {
    if (cursor_ < 0 || cursor_ >= static_cast<int>(order_.size())) cursor_ = order_.empty() ? -1 : 0;
    bof_ = cursor_ <= 0;
    eof_ = order_.empty();
}

// Recomputes order_ from the natural list, leaving out dead and deleted rows, then filters and
// sorts. With keepPosition the cursor follows its row to the new place, or goes to the first row
// when that one is no longer visible.
void Dataset::Rebuild(bool keepPosition) {
    // Must be read before order_ is cleared, as the cursor means nothing without it.
    int current = keepPosition ? CurrentRow() : -1;
    order_.clear();
    if (!store_) return;
    if (!filter_) {  // every live row, written in place without a capacity check per row
        order_.resize(store_->natural.size());
        int* out = order_.data();
        for (int r : store_->natural) {
            const Row& row = store_->rows[r];
            *out = r;
            // Each index is written, but the output moves on only past a live row, so the next one
            // overwrites a skipped row. The output never gets ahead of the input, so the size
            // reserved above is enough.
            out += !(row.dead || row.status == UpdateStatus::Deleted);
        }
        order_.resize(static_cast<size_t>(out - order_.data()));
    } else {
        order_.reserve(store_->natural.size());
        for (int r : store_->natural) {
            const Row& row = store_->rows[r];
            if (row.dead || row.status == UpdateStatus::Deleted) continue;
            // Names the row under test while the predicate runs, without moving the cursor. It has
            // to be reset on both ways out, or later reads would still refer to this row.
            evalRow_ = r;
            bool keep;
            try {
                keep = filter_(*this);
            } catch (...) {
                evalRow_ = -1;
                throw;
            }
            evalRow_ = -1;
            if (keep) order_.push_back(r);
        }
    }
    // A stable sort, so rows with equal keys stay in natural order; RecolocaSemReordenar depends
    // on that to reach the same result.
    if (orderLess_) std::stable_sort(order_.begin(), order_.end(), orderLess_);
    cursor_ = -1;
    if (current >= 0) cursor_ = PositionOfRow(current);
    if (cursor_ < 0) cursor_ = order_.empty() ? -1 : 0;
    bof_ = cursor_ <= 0;
    eof_ = order_.empty();
}

void Dataset::First() {
    CheckBrowse();
    if (uniRecNo_ > 1) CheckBidirectional();  // a forward-only dataset is at its first row only before moving on
    cursor_ = order_.empty() ? -1 : 0;
    bof_ = true;
    eof_ = order_.empty();
}

void Dataset::Last() {
    CheckBrowse();
    CheckBidirectional();
    cursor_ = static_cast<int>(order_.size()) - 1;
    eof_ = true;
    bof_ = order_.empty();
}

// The end is reported only by the attempt to go past the last row, and the cursor stays on that
// row. With three rows, two calls move from 0 to 2 and the third sets eof_, so a loop that runs
// until eof_ handles every row once.
void Dataset::Next() {
    CheckBrowse();
    if (uniDirectional_) {
        if (!eof_ && !order_.empty()) {
            // A forward-only dataset asks for the next row instead of moving cursor_, and
            // uniRecNo_ counts the rows reached.
            if (FetchNextRow()) ++uniRecNo_;
            else eof_ = true;
        }
        bof_ = false;
        return;
    }
    if (order_.empty()) {
        eof_ = bof_ = true;
        return;
    }
    if (cursor_ + 1 < static_cast<int>(order_.size())) {
        ++cursor_;
        eof_ = false;
    } else {
        eof_ = true;
    }
    bof_ = false;
}

void Dataset::Prior() {
    CheckBrowse();
    CheckBidirectional();
    if (order_.empty()) {
        eof_ = bof_ = true;
        return;
    }
    if (cursor_ > 0) {
        --cursor_;
        bof_ = false;
    } else {
        bof_ = true;
    }
    eof_ = false;
}

bool Dataset::IsEmpty() const {
    CheckOpen();
    // A row being inserted counts as content although it is not yet in order_.
    return order_.empty() && state_ != DatasetState::Insert;
}

int Dataset::RecordCount() const {
    CheckOpen();
    CheckBidirectional();
    return static_cast<int>(order_.size());
}

int Dataset::RecNo() const {
    CheckOpen();
    if (uniDirectional_) return uniRecNo_;
    return cursor_ < 0 ? 0 : cursor_ + 1;
}

void Dataset::SetRecNo(int recNo) {
    CheckBrowse();
    CheckBidirectional();
    // A number out of range is ignored and the cursor stays, but a pending edit has been posted by
    // then.
    if (recNo < 1 || recNo > static_cast<int>(order_.size())) return;
    cursor_ = recNo - 1;
    eof_ = bof_ = false;
}

// The bookmark is the index in store_->rows. Rows are only added there and removed ones merely
// marked, so it survives sorting, filtering and deletions for as long as the store lives.
int Dataset::Bookmark() const {
    if (state_ == DatasetState::Edit) return editRow_;
    return CurrentRow();
}

// Returns false, with the cursor unmoved, when the row is deleted or hidden by the filter.
bool Dataset::GotoBookmark(int bookmark) {
    CheckBrowse();
    CheckBidirectional();
    int pos = PositionOfRow(bookmark);
    if (pos < 0) return false;
    cursor_ = pos;
    eof_ = bof_ = false;
    return true;
}

namespace {

bool IsAscii(std::string_view t) {
    for (char c : t)
        if (static_cast<unsigned char>(c) >= 0x80) return false;
    return true;
}

// Compares across types, the sought value deciding how. A text is compared with the written form
// of a number, while a sought number is compared with a text that parses as one, so 7 finds "7".
// Null matches only null, and a sought text does not match a date, a float or a boolean.
bool Matches(const Value& have, const Value& want, const LocateOptions& o) {
    if (IsNull(want)) return IsNull(have);
    if (IsNull(have)) return false;
    if (auto ws = std::get_if<std::string>(&want)) {
        std::string h;
        if (auto hs = std::get_if<std::string>(&have)) h = *hs;
        else if (auto hi = std::get_if<int64_t>(&have)) h = std::to_string(*hi);
        else if (auto hd = std::get_if<Decimal>(&have)) h = hd->Normalized().ToString();
        else return false;
        std::string w = *ws;
        if (o.caseInsensitive) {
            h = Upper(h);
            w = Upper(w);
        }
        // A prefix match: "AB" finds "ABC", and an empty text finds every non-null value that can
        // be written as text.
        if (o.partialKey) return h.compare(0, w.size(), w) == 0;
        return h == w;
    }
    auto num = [](const Value& v, Decimal& out) {
        if (auto i = std::get_if<int64_t>(&v)) { out = Decimal(*i, 0); return true; }
        if (auto d = std::get_if<Decimal>(&v)) { out = *d; return true; }
        if (auto b = std::get_if<bool>(&v)) { out = Decimal(*b ? 1 : 0, 0); return true; }
        if (auto s = std::get_if<std::string>(&v)) {
            auto p = Decimal::TryParse(*s);
            if (p) { out = *p; return true; }
        }
        return false;
    };
    if (auto wd = std::get_if<double>(&want)) {
        if (auto hd = std::get_if<double>(&have)) return *hd == *wd;
        if (auto dv = std::get_if<DateValue>(&have)) return dv->serial == *wd;
        Decimal h;
        if (num(have, h)) return h.ToDouble() == *wd;
        return false;
    }
    if (auto wdv = std::get_if<DateValue>(&want)) {
        if (auto dv = std::get_if<DateValue>(&have)) return dv->serial == wdv->serial;
        if (auto hd = std::get_if<double>(&have)) return *hd == wdv->serial;
        return false;
    }
    if (auto hd = std::get_if<double>(&have)) {
        Decimal w;
        if (num(want, w)) return *hd == w.ToDouble();
        return false;
    }
    Decimal a, b;
    if (num(have, a) && num(want, b)) return a == b;
    return false;
}

}  // namespace

bool Dataset::Locate(std::string_view field, const Value& value, LocateOptions options) {
    return Locate(std::vector<std::string>{std::string(field)}, std::vector<Value>{value}, options);
}

bool Dataset::Locate(const std::vector<std::string>& fields, const std::vector<Value>& values, LocateOptions options) {
    CheckBrowse();
    CheckBidirectional();
    std::vector<int> idx;
    // Names are resolved before any row is read, so an unknown field raises its error even when
    // the dataset is empty.
    for (const auto& f : fields) idx.push_back(FieldByName(f).Index());
    // A text column sought by a text whose bytes it would hold as they are (every text when the store
    // keeps its bytes unchanged, an ASCII one in WIN1252): its rows' bytes are compared without reading
    // each value out.
    std::vector<const std::string*> bytes(idx.size(), nullptr);
    if (!options.caseInsensitive && !options.partialKey)
        for (size_t k = 0; k < idx.size() && k < values.size(); ++k)
            if (const auto* w = std::get_if<std::string>(&values[k]);
                w && IsTextSlot(store_->slots[idx[k]]) && (!store_->win1252 || IsAscii(*w)))
                bytes[k] = w;
    auto matches = [&](size_t k, const uint8_t* buf) {
        const Slot& s = store_->slots[idx[k]];
        if (bytes[k]) {
            if (RowStore::IsNull(s, buf)) return false;
            std::string_view have = store_->Bytes(s, buf);
            if (s.sqlType == kSqlText && store_->trimChar) have = TrimRight(have);
            return have == *bytes[k];
        }
        // A field without a value of its own in the list is compared with an empty Value.
        return Matches(ReadValue(*store_, s, buf), k < values.size() ? values[k] : Value{}, options);
    };
    // Goes through the visible rows in their current order and stops at the first match. When none
    // matches, the cursor and the begin and end flags stay as they were.
    for (size_t p = 0; p < order_.size(); ++p) {
        const uint8_t* buf = store_->rows[order_[p]].data;
        bool all = true;
        for (size_t k = 0; k < idx.size() && all; ++k) all = matches(k, buf);
        if (all) {
            cursor_ = static_cast<int>(p);
            eof_ = bof_ = false;
            return true;
        }
    }
    return false;
}

// Reads a visible row by its number, counted from 1, without moving the cursor; a number out of
// range gives null. The stored bytes are read, so values typed but not posted do not appear.
Value Dataset::ValueAt(int recNo, std::string_view field) const {
    CheckOpen();
    CheckBidirectional();
    auto* self = const_cast<Dataset*>(this);
    int i = self->FieldByName(field).Index();
    if (recNo < 1 || recNo > static_cast<int>(order_.size())) return std::monostate{};
    return ReadValue(*store_, store_->slots[i], store_->rows[order_[recNo - 1]].data);
}

// Tells whether a row other than the one being edited holds the value, deleted rows left out and
// filtered ones included. For plain integer columns it keeps a count per value that is valid for
// one column and one generation of the store. Edits and deletions change the generation through
// Mudou, while rows added at its end are counted on from c.linhas.
bool Dataset::OtherRowHolds(int fieldIndex, int64_t value) const {
    CheckOpen();
    CheckBidirectional();
    const Slot& s = store_->slots.at(static_cast<size_t>(fieldIndex));
    const bool inteiro = IsIntSlot(s) && s.scale == 0;  // the usual key: counted once, then by the rows added
    if (inteiro) {
        auto& c = store_->contagem;
        if (c.slot != fieldIndex || c.geracao != store_->geracao || c.linhas > store_->rows.size()) {
            // The first question since the rows changed is answered by walking them (a row applied at a
            // time moves the generation before every new row's question); the count is built when a
            // second question comes at the same generation.
            if (c.varridaSlot != fieldIndex || c.varrida != store_->geracao) {
                c.varridaSlot = fieldIndex;
                c.varrida = store_->geracao;
                for (std::size_t r = 0; r < store_->rows.size(); ++r) {
                    const Row& row = store_->rows[r];
                    if (row.dead || row.status == UpdateStatus::Deleted || static_cast<int>(r) == editRow_) continue;
                    if (!RowStore::IsNull(s, row.data) && ReadInt(s, row.data) == value) return true;
                }
                return false;
            }
            c.quantos.clear();
            c.slot = fieldIndex;
            c.geracao = store_->geracao;
            c.linhas = 0;
        }
        for (; c.linhas < store_->rows.size(); ++c.linhas) {
            const Row& row = store_->rows[c.linhas];
            if (row.dead || row.status == UpdateStatus::Deleted || RowStore::IsNull(s, row.data)) continue;
            ++c.quantos[ReadInt(s, row.data)];
        }
        const auto it = c.quantos.find(value);
        if (it == c.quantos.end()) return false;
        // The count includes the row being edited, so that one is taken off. With 7 in rows 2 and
        // 5 and row 5 in edit, 2 becomes 1 and the answer is true; with 7 in row 5 alone it
        // becomes 0 and the answer is false.
        int n = it->second;
        if (editRow_ >= 0 && static_cast<size_t>(editRow_) < store_->rows.size()) {
            const Row& row = store_->rows[editRow_];
            if (!row.dead && row.status != UpdateStatus::Deleted && !RowStore::IsNull(s, row.data) &&
                ReadInt(s, row.data) == value)
                --n;
        }
        return n > 0;
    }
    for (int r : store_->natural) {
        const Row& row = store_->rows[r];
        if (row.dead || row.status == UpdateStatus::Deleted || r == editRow_) continue;
        if (inteiro) {
            if (!RowStore::IsNull(s, row.data) && ReadInt(s, row.data) == value) return true;
            continue;
        }
        const Value v = ReadValue(*store_, s, row.data);
        if (const auto* i = std::get_if<int64_t>(&v); i && *i == value) return true;
        if (const auto* d = std::get_if<double>(&v); d && *d == static_cast<double>(value)) return true;
        if (const auto* m = std::get_if<Decimal>(&v); m && m->Scale() == 0 && m->Mantissa() == value) return true;
    }
    return false;
}

// Copies the current row into editBuf_, with its out-of-line texts, so the stored row is unchanged
// until Post and Cancel has only to drop the copy. Without a current row it begins a new one.
void Dataset::Edit() {
    CheckOpen();
    CheckBidirectional();
    if (state_ == DatasetState::Edit || state_ == DatasetState::Insert) return;
    int row = CurrentRow();
    if (row < 0) {
        Append();
        return;
    }
    const uint8_t* data = store_->rows[row].data;
    editBuf_.assign(data, data + store_->Tamanho(data));
    editRow_ = row;
    state_ = DatasetState::Edit;
}

// Starts an empty row with every column null. The place is remembered as the row to insert before,
// not as a position, so it does not depend on positions in the view; in an empty view an insert
// becomes an append.
void Dataset::BeginNewRow(bool append) {
    CheckBrowse();
    CheckBidirectional();
    editBuf_.assign(store_->rowSize, 0);
    store_->InitNull(editBuf_.data());
    appendMode_ = append;
    insertBefore_ = append ? -1 : CurrentRow();
    editRow_ = -1;
    // Set before the hooks run, so that they can fill in the new row. When one of them throws, the
    // new row is discarded and the dataset is browsing again.
    state_ = DatasetState::Insert;
    try {
        DoOnNewRecord();
    } catch (...) {
        state_ = DatasetState::Browse;
        editBuf_.clear();
        throw;
    }
}

void Dataset::Insert() { BeginNewRow(false); }
void Dataset::Append() { BeginNewRow(true); }

void Dataset::Post() { PostCom(true); }

// Posts and lets the error handler have its say. An AbortError passes by the handler; for other
// errors the handler may ask for an abort, which replaces the error, and otherwise the original
// error goes on. In each case the caller gets an exception.
void Dataset::PostCom(bool pendente) {
    CheckOpen();
    if (state_ != DatasetState::Edit && state_ != DatasetState::Insert) return;
    if (!onPostError_) {
        PostRow(pendente);
        return;
    }
    try {
        PostRow(pendente);
    } catch (const AbortError&) {
        throw;
    } catch (const std::exception& e) {
        if (onPostError_(*this, e) == PostErrorAction::Abort) throw AbortError();
        throw;
    }
}

// Moves editBuf_ into the store, places the row in the view and then calls DoRowPosted, undoing
// everything when that throws. With pendente false, an edit of an unmodified row does not mark it
// as modified and saves no original.
void Dataset::PostRow(bool pendente) {
    // Runs while the row is still being edited, so a hook can fill in a required field before the
    // check below looks at the buffer.
    DoBeforePost();
    if (checkRequired_) {
        for (size_t i = 0; i < fields_.size(); ++i) {
            if (fields_[i]->Required() && RowStore::IsNull(store_->slots[i], editBuf_.data()))
                throw DbError(DbErrorKind::RequiredField, "Field '" + store_->defs[i].name + "' must have a value");
        }
    }
    int row;
    std::vector<uint8_t> before;            // the row as it was, to undo a refused write
    uint8_t* dataBefore = nullptr;          // compact: the row's bytes as they were (never written over)
    UpdateStatus statusBefore = UpdateStatus::Unmodified;
    if (state_ == DatasetState::Edit) {
        row = editRow_;
        Row& r = store_->rows[row];
        statusBefore = r.status;
        if (store_->compacta) {
            dataBefore = r.data;
            if (r.status == UpdateStatus::Unmodified && pendente) {
                // Compact records are never written over, so the old pointer itself can serve as
                // the original. Only the first change of an unmodified row saves one; later edits
                // keep it, so CancelUpdates goes back to the values first loaded.
                store_->originals[row] = r.data;
                r.status = UpdateStatus::Modified;
            }
            r.data = store_->Guarda(editBuf_.data());
        } else {
            before.assign(r.data, r.data + store_->rowSize);
            if (r.status == UpdateStatus::Unmodified && pendente) {
                // Rows of this layout are overwritten in place, so the original needs a copy of
                // its own before the memcpy below.
                store_->originals[row] = store_->Guarda(r.data);
                r.status = UpdateStatus::Modified;
            }
            std::memcpy(r.data, editBuf_.data(), store_->rowSize);
        }
        store_->Mudou();
    } else {
        Row r;
        r.data = store_->Guarda(editBuf_.data());
        r.status = UpdateStatus::Inserted;
        row = static_cast<int>(store_->rows.size());
        // The index is the row's lasting identity, whatever its place; only the natural list
        // records where it was inserted. No change of generation is signalled, as OtherRowHolds
        // picks up added rows by itself.
        store_->rows.push_back(r);
        auto& nat = store_->natural;
        if (insertBefore_ >= 0) {
            auto it = std::find(nat.begin(), nat.end(), insertBefore_);
            nat.insert(it, row);
        } else {
            nat.push_back(row);
        }
    }
    DatasetState was = state_;
    state_ = DatasetState::Browse;
    editBuf_.clear();
    editRow_ = -1;
    if (was == DatasetState::Insert && !filter_ && !orderLess_ && insertBefore_ < 0) {
        order_.push_back(row);
        cursor_ = static_cast<int>(order_.size()) - 1;
    } else if (was == DatasetState::Insert && !filter_ && !orderLess_) {
        int pos = PositionOfRow(insertBefore_);
        // When the row to insert before is not visible, the new one goes to the end of the view.
        if (pos < 0) pos = static_cast<int>(order_.size());
        order_.insert(order_.begin() + pos, row);
        cursor_ = pos;
    } else if (was == DatasetState::Edit && !filter_ && !orderLess_) {
        // an edited row of an unfiltered, unordered view keeps its place: nothing to rebuild (a loop
        // editing every row stays linear)
    } else if (insertBefore_ < 0 && RecolocaSemReordenar(was == DatasetState::Insert, row)) {
        // an ordered view: the row put in its place (a loop appending or editing rows one by one does not
        // sort them all again each time)
    } else {
        Rebuild(false);
        int pos = PositionOfRow(row);
        if (pos >= 0) cursor_ = pos;
    }
    eof_ = bof_ = false;
    // A message from an earlier attempt refers to the old values.
    store_->errors.erase(row);
    try {
        DoRowPosted();
    } catch (...) {
        // the row was not written (a query without cached updates): back to the edit or insert
        // state with the values typed, the memory rows as they were
        store_->Mudou();
        Row& r = store_->rows[row];
        // The typed values are taken back from the row before its old bytes are restored, so that
        // the user can correct them and post again.
        editBuf_.assign(r.data, r.data + store_->Tamanho(r.data));
        if (was == DatasetState::Edit) {
            if (dataBefore) r.data = dataBefore;
            else std::memcpy(r.data, before.data(), store_->rowSize);
            r.status = statusBefore;
            if (statusBefore == UpdateStatus::Unmodified) store_->originals.erase(row);
            editRow_ = row;
        } else {
            // The refused row stays in the vector as dead, because removing it could shift the
            // indices that serve as identities. A second Post adds a new one.
            r.dead = true;
            auto& nat = store_->natural;
            nat.erase(std::remove(nat.begin(), nat.end(), row), nat.end());
        }
        Rebuild(false);
        if (was == DatasetState::Edit) {
            int pos = PositionOfRow(row);
            if (pos >= 0) cursor_ = pos;
        } else if (insertBefore_ >= 0) {
            int pos = PositionOfRow(insertBefore_);
            if (pos >= 0) cursor_ = pos;
        }
        state_ = was;
        throw;
    }
    // Outside the block that undoes the write: an exception from this hook reaches the caller, but
    // the row stays posted.
    DoAfterPost();
}

void Dataset::Cancel() {
    if (state_ != DatasetState::Edit && state_ != DatasetState::Insert) return;
    state_ = DatasetState::Browse;
    editBuf_.clear();
    editRow_ = -1;
}

void Dataset::Delete() {
    CheckOpen();
    CheckBidirectional();
    // The hook may refuse by returning false. It is not asked about a row still being inserted,
    // since deleting that one only drops the buffer.
    if (beforeDelete_ && state_ != DatasetState::Insert && !beforeDelete_(*this)) return;
    if (state_ == DatasetState::Insert) {
        Cancel();
        return;
    }
    Cancel();
    int row = CurrentRow();
    if (row < 0) return;
    Row& r = store_->rows[row];
    store_->Mudou();
    UpdateStatus statusBefore = r.status;
    // A row added in memory simply dies, with nothing left to apply. Any other row stays in the
    // natural list with status Deleted and its original kept, so that the deletion can be applied
    // or taken back.
    if (r.status == UpdateStatus::Inserted) {
        r.dead = true;
        auto& nat = store_->natural;
        nat.erase(std::remove(nat.begin(), nat.end(), row), nat.end());
    } else {
        if (r.status == UpdateStatus::Unmodified) store_->originals[row] = store_->Guarda(r.data);
        r.status = UpdateStatus::Deleted;
    }
    int pos = cursor_;
    order_.erase(order_.begin() + pos);
    // The next row slides into the freed position, so the cursor usually stays. Deleting the last
    // of three rows moves it from 2 to 1, and deleting the only row gives -1.
    if (pos >= static_cast<int>(order_.size())) pos = static_cast<int>(order_.size()) - 1;
    cursor_ = pos;
    eof_ = order_.empty();
    bof_ = order_.empty() || pos == 0;
    try {
        DoRowDeleted();
    } catch (...) {
        // not deleted in the database (a query without cached updates): the row comes back
        store_->Mudou();
        Row& back = store_->rows[row];
        if (back.dead) {
            back.dead = false;
            store_->natural.push_back(row);
            std::sort(store_->natural.begin(), store_->natural.end());
        }
        back.status = statusBefore;
        if (statusBefore == UpdateStatus::Unmodified) store_->originals.erase(row);
        Rebuild(false);
        int p = PositionOfRow(row);
        if (p >= 0) cursor_ = p;
        throw;
    }
}

bool Dataset::UpdatesPending() const { return ChangeCount() > 0; }

// Counts inserted, modified and deleted rows. A row inserted and deleted again is dead and counts
// for nothing.
int Dataset::ChangeCount() const {
    if (!store_) return 0;
    int n = 0;
    for (size_t i = 0; i < store_->rows.size(); ++i) {
        const Row& r = store_->rows[i];
        if (!r.dead && r.status != UpdateStatus::Unmodified) ++n;
    }
    return n;
}

UpdateStatus Dataset::RowStatus() const {
    int row = CurrentRow();
    if (!store_ || row < 0) return UpdateStatus::Unmodified;
    return store_->rows[row].status;
}

// Takes the current state as the new starting point: deleted rows die, the others become
// unmodified, and the originals and errors go. It only settles the rows in memory, and an edit in
// progress is cancelled, not posted.
void Dataset::CommitUpdates() {
    if (!store_) return;
    Cancel();
    store_->Mudou();
    auto& nat = store_->natural;
    bool apagou = false;
    for (size_t i = 0; i < store_->rows.size(); ++i) {
        Row& r = store_->rows[i];
        if (r.dead) continue;
        if (r.status == UpdateStatus::Deleted) {
            r.dead = true;
            apagou = true;
            nat.erase(std::remove(nat.begin(), nat.end(), static_cast<int>(i)), nat.end());
        }
        r.status = UpdateStatus::Unmodified;
    }
    store_->originals.clear();
    store_->errors.clear();
    // no row gone and no filter (which may look at a row's state): the visible rows stay as they are
    if (apagou || filter_) Rebuild(true);
    else ReposicionaComoRebuild();
}

// Takes every row back to its original: inserted rows die, modified and deleted ones get their
// saved bytes back. Deleted rows reappear at their old place because they never left the natural
// list. Both values and visible rows may change, so the view is always rebuilt.
void Dataset::CancelUpdates() {
    if (!store_) return;
    Cancel();
    store_->Mudou();
    auto& nat = store_->natural;
    for (size_t i = 0; i < store_->rows.size(); ++i) {
        Row& r = store_->rows[i];
        if (r.dead) continue;
        if (r.status == UpdateStatus::Inserted) {
            r.dead = true;
            nat.erase(std::remove(nat.begin(), nat.end(), static_cast<int>(i)), nat.end());
        } else if (r.status == UpdateStatus::Modified || r.status == UpdateStatus::Deleted) {
            if (uint8_t* o = store_->Original(static_cast<int>(i))) store_->Restaura(r, o);
        }
        r.status = UpdateStatus::Unmodified;
    }
    store_->originals.clear();
    store_->errors.clear();
    Rebuild(true);
}

std::string Dataset::RowError() const {
    int row = CurrentRow();
    if (!store_ || row < 0) return {};
    auto it = store_->errors.find(row);
    return it == store_->errors.end() ? std::string() : it->second;
}

// Undoes the changes of one row, named by its bookmark, so a deleted row that is no longer visible
// can be reached too. Returns false when there is nothing to undo.
bool Dataset::RevertRecord(int bookmark) {
    CheckBidirectional();
    if (!store_ || bookmark < 0 || bookmark >= static_cast<int>(store_->rows.size())) return false;
    if (state_ == DatasetState::Edit || state_ == DatasetState::Insert) Cancel();
    Row& r = store_->rows[bookmark];
    if (r.dead || r.status == UpdateStatus::Unmodified) return false;
    store_->Mudou();
    if (r.status == UpdateStatus::Inserted) {
        r.dead = true;
        auto& nat = store_->natural;
        nat.erase(std::remove(nat.begin(), nat.end(), bookmark), nat.end());
    } else if (uint8_t* o = store_->Original(bookmark)) {
        store_->Restaura(r, o);
    }
    r.status = UpdateStatus::Unmodified;
    store_->originals.erase(bookmark);
    store_->errors.erase(bookmark);
    Rebuild(true);
    return true;
}

// The row is a store index, as in Bookmark, and a store must be installed. RowError returns the
// message until the row is posted again, reverted or settled.
void Dataset::SetUpdateError(int row, std::string message) { store_->errors[row] = std::move(message); }
void Dataset::ClearUpdateErrors() {
    if (store_) store_->errors.clear();
}

void Dataset::SetFilter(std::function<bool(Dataset&)> predicate) {
    if (predicate) CheckBidirectional();
    // Posted before the predicate is replaced, so the row is placed by the old view and then
    // judged by the new filter in Rebuild.
    if (store_ && (state_ == DatasetState::Edit || state_ == DatasetState::Insert)) Post();
    filter_ = std::move(predicate);
    if (store_) Rebuild(true);
}

// Adds up the visible rows exactly, in decimal: a slot of scale -2 holding 1050 adds 10.50. Floats
// are converted with 6 decimals first, texts count when they parse as a number, and nulls and
// other types are passed over.
Decimal Dataset::Sum(std::string_view field) const {
    CheckOpen();
    CheckBidirectional();
    auto* self = const_cast<Dataset*>(this);
    int i = self->FieldByName(field).Index();
    const Slot& s = store_->slots[i];
    Decimal total(0, 0);
    for (int r : order_) {
        const uint8_t* buf = store_->rows[r].data;
        if (RowStore::IsNull(s, buf)) continue;
        if (IsIntSlot(s)) {
            total += Decimal(ReadInt(s, buf), s.scale < 0 ? -s.scale : 0);
        } else if (s.sqlType == kSqlFloat || s.sqlType == kSqlDouble) {
            total += Decimal::FromDouble(ReadDouble(s, buf), 6);
        } else {
            Value v = ReadValue(*store_, s, buf);
            if (auto str = std::get_if<std::string>(&v)) {
                auto d = Decimal::TryParse(*str);
                if (d) total += *d;
            }
        }
    }
    return total;
}

// The same walk in floating point, for numeric columns only: unlike in Sum, texts add nothing
// here.
double Dataset::SumFloat(std::string_view field) const {
    CheckOpen();
    CheckBidirectional();
    auto* self = const_cast<Dataset*>(this);
    int i = self->FieldByName(field).Index();
    const Slot& s = store_->slots[i];
    double total = 0;
    for (int r : order_) {
        const uint8_t* buf = store_->rows[r].data;
        if (RowStore::IsNull(s, buf)) continue;
        if (IsIntSlot(s)) total += s.scale < 0 ? Decimal(ReadInt(s, buf), -s.scale).ToDouble() : static_cast<double>(ReadInt(s, buf));
        else if (s.sqlType == kSqlFloat || s.sqlType == kSqlDouble) total += ReadDouble(s, buf);
    }
    return total;
}

int64_t Dataset::CountNotNull(std::string_view field) const {
    CheckOpen();
    CheckBidirectional();
    auto* self = const_cast<Dataset*>(this);
    int i = self->FieldByName(field).Index();
    int64_t n = 0;
    for (int r : order_)
        if (!RowStore::IsNull(store_->slots[i], store_->rows[r].data)) ++n;
    return n;
}

}  // namespace qvor::db
