// Internal: a fresh status object of the Firebird master with its checking wrapper, disposed on scope
// exit. Not part of the public interface.
#pragma once

#include <firebird/Interface.h>

namespace qvor::db::detail {

struct Status {
    explicit Status(Firebird::IMaster* m) : raw(m->getStatus()), wrapper(raw) {}
    ~Status() { raw->dispose(); }
    Status(const Status&) = delete;
    Status& operator=(const Status&) = delete;
    bool Failed() const { return (raw->getState() & Firebird::IStatus::STATE_ERRORS) != 0; }
    Firebird::IStatus* raw;
    Firebird::CheckStatusWrapper wrapper;
};

}  // namespace qvor::db::detail
