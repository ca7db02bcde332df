/*
 * Reads a forward-only result row by row into row 0 of the store, so each fetch replaces the row
 * before. Rows come either from the read-ahead thread or straight from the open cursor, and in the
 * direct case blob contents are loaded along with the row. The end of the data and errors both go
 * through FechaCursor, which also ends the command the cursor ran in.
 */
#include "platform/db/Query.h"

#include <algorithm>
#include <cstring>

#include <firebird/Interface.h>

#include "platform/db/QueryInterno.h"
#include "platform/db/RowStore.h"
#include "platform/db/StatusFirebird.h"

namespace qvor::db {

using namespace Firebird;
using namespace detail;

namespace {

std::string ReadBlob(Connection& con, Transaction& tr, ISC_QUAD id) {
    Status st(con.Library().Master());
    IBlob* blob = con.RawAttachment()->openBlob(&st.wrapper, tr.Raw(), &id, 0, nullptr);
    if (st.Failed()) con.Raise(st.raw);
    std::string out;
    char buf[32768];
    for (;;) {
        unsigned got = 0;
        int rc = blob->getSegment(&st.wrapper, sizeof buf, buf, &got);
        // RESULT_SEGMENT means that the segment is longer than the buffer and its rest comes next:
        // one of 40000 bytes arrives as 32768 and then 7232.
        if (rc == IStatus::RESULT_OK || rc == IStatus::RESULT_SEGMENT) {
            out.append(buf, got);
            continue;
        }
        if (rc == IStatus::RESULT_NO_DATA) break;
        blob->release();
        con.Raise(st.raw);
    }
    blob->close(&st.wrapper);
    // A close that succeeds gives up the handle; after a failed one it still has to be released.
    if (st.Failed()) blob->release();
    return out;
}

}  // namespace

namespace detail {

void LoadBlobs(Connection& con, Transaction& tr, RowStore& store) {
    for (const Slot& s : store.slots) {
        if (s.sqlType != kSqlBlob) continue;
        for (size_t i = 0; i < store.rows.size(); ++i) {
            Row& r = store.rows[i];
            if (RowStore::IsNull(s, r.data)) continue;
            ISC_QUAD id;
            // The slot holds the blob's id as fetched; it is read out before PutBlob stores the
            // content for that slot.
            std::memcpy(&id, r.data + s.offset, sizeof id);
            store.PutBlob(s, r.data, ReadBlob(con, tr, id));
        }
    }
}

}  // namespace detail

bool Query::FetchNextRow() {
    if (!cursorAberto_) return false;
    RowStore& store = *Store();
    if (antecipada_) {
        const Antecipada::Resultado r = antecipada_->Proxima(store.rows[0].data);
        if (r == Antecipada::Resultado::Linha) return true;
        if (r == Antecipada::Resultado::Fim) {
            FechaCursor(true);  // stops the thread first
            return false;
        }
        // the engine's error (or the thread's own), raised here as the plain read raises it, once the thread ended
        antecipada_->Para();
        try {
            if (antecipada_->erroInterno) std::rethrow_exception(antecipada_->erroInterno);
            connection_->Raise(antecipada_->status);
        } catch (...) {
            FechaCursor(false);
            throw;
        }
        return false;
    }
    if (!statusLeitura_) statusLeitura_ = connection_->Library().Master()->getStatus();
    statusLeitura_->init();
    CheckStatusWrapper st(statusLeitura_);
    const int rc = cursorAberto_->fetchNext(&st, proximaLinha_.data());
    if (rc == IStatus::RESULT_OK) {
        uint8_t* buf = store.rows[0].data;
        std::memcpy(buf, proximaLinha_.data(), store.rowSize);
        // The blobs of the row before are dropped first, or they would pile up over a long read.
        if (!store.blobs.empty() || cursorComBlobs_) {
            store.blobs.clear();
            try {
                LoadBlobs(*connection_, *cursorTransacao_, store);
            } catch (...) {
                FechaCursor(false);
                throw;
            }
        }
        return true;
    }
    if (rc == IStatus::RESULT_NO_DATA) {
        FechaCursor(true);
        return false;
    }
    // the engine's error: the read ends with it
    try {
        connection_->Raise(statusLeitura_);
    } catch (...) {
        FechaCursor(false);
        throw;
    }
    return false;
}

void Query::FechaCursor(bool ok) {
    // The thread must end before the result set it fetches from is closed. The fields are then
    // emptied before the calls that can fail, so a second FechaCursor finds no cursor and returns.
    antecipada_.reset();
    if (!cursorAberto_) return;
    IResultSet* rs = cursorAberto_;
    Transaction* tr = cursorTransacao_;
    const bool iniciou = cursorIniciouTransacao_;
    cursorAberto_ = nullptr;
    cursorTransacao_ = nullptr;
    cursorIniciouTransacao_ = false;
    Status st(connection_->Library().Master());
    rs->close(&st.wrapper);
    if (st.Failed()) rs->release();  // its transaction already ended: nothing left to read
    if (tr) EndCommand(*tr, iniciou, ok);
}

void Query::SetUniDirectional(bool on) {
    if (on == UniDirectional()) return;
    // An open dataset is closed before the mode changes, and it isn't opened again here.
    if (IsOpen()) Close();
    SetUniDirectionalMode(on);
}

}  // namespace qvor::db
