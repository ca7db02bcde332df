// Errors raised by the data-access layer.
//
// FbError: an error reported by the Firebird engine. It carries every code of the status vector
// (the first one is the primary code, e.g. 335544665 for a unique-key violation), the SQLCODE and
// SQLSTATE when the client library knows them, and the engine's full message text as what().
//
// DbError: an error of the layer itself (a field that does not exist, a closed dataset, a required
// field left empty ...). Its kind says what happened; its text is the classic data-access library
// text that the message translators look for ("Field 'X' must have a value", "Key violation" ...).
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace qvor::db {

// Frequently tested primary codes of the status vector.
inline constexpr long kGdsUniqueKeyViolation = 335544665;  // violation of PRIMARY or UNIQUE KEY
inline constexpr long kGdsForeignKey = 335544466;          // violation of FOREIGN KEY constraint
inline constexpr long kGdsNotNull = 335544347;             // validation error (NOT NULL column)
inline constexpr long kGdsDsqlError = 335544569;           // dynamic SQL error (unknown column ...)
inline constexpr long kGdsIoError = 335544344;             // I/O error (missing database file ...)
inline constexpr long kGdsLockConflict = 335544345;        // lock conflict on no wait transaction
inline constexpr long kGdsDeadlock = 335544336;            // deadlock / update conflict
inline constexpr long kGdsNetworkError = 335544721;        // unable to complete network request
inline constexpr long kGdsConnectionShutdown = 335544856;  // connection shutdown
inline constexpr long kGdsLostDbConnection = 335544741;    // connection lost to database
inline constexpr long kGdsAttachmentShutdown = 335545036;  // attachment shut down / killed

class FbError : public std::runtime_error {
public:
    FbError(std::string message, std::vector<long> codes, int sqlCode = 0, std::string sqlState = {});

    // The primary (first) code of the status vector; 0 when there is none.
    long Code() const { return codes_.empty() ? 0 : codes_.front(); }
    // Every isc_arg_gds code of the status vector, in order.
    const std::vector<long>& Codes() const { return codes_; }
    bool HasCode(long code) const;
    // SQLCODE (e.g. -803) and SQLSTATE (e.g. "23000") when known; 0 / empty otherwise.
    int SqlCode() const { return sqlCode_; }
    const std::string& SqlState() const { return sqlState_; }
    // True for the codes that mean the attachment is gone (network error, shutdown, killed).
    bool IsConnectionLost() const;

private:
    std::vector<long> codes_;
    int sqlCode_ = 0;
    std::string sqlState_;
};

enum class DbErrorKind {
    LibraryLoad,      // "Cannot load vendor library [file]: ..." (+ "architecture" for a wrong ELF class)
    NotConnected,     // the connection is closed or has no parameters
    FieldNotFound,    // "<dataset>: Field 'X' not found"
    ParamNotFound,    // "<query>: Parameter 'X' not found"
    ClosedDataset,    // "Cannot perform this operation on a closed dataset"
    NotInEditMode,    // "<dataset>: Dataset not in edit or insert mode"
    RequiredField,    // "Field 'X' must have a value"
    RangeError,       // "5 is not a valid value for field 'F'. The allowed range is 0 to 100"
    KeyViolation,     // "Key violation" (unique index of an in-memory table)
    TypeConversion,   // a value that cannot be read as the type asked for ("'abc' is not a valid integer value")
    Overflow,         // a decimal or integer result out of range
    Charset,          // a character that WIN1252 cannot represent, or malformed UTF-8
    StringTooLong,    // a text longer than its column
    NoUpdateTable,    // cached updates without a base table or key to write by
    Script,           // a statement of an SQL script failed (the text names the file and line)
    Usage,            // the layer used out of order (e.g. no transaction for an explicit call)
};

// A silent end of an operation (an event handler chose to abort it): handlers show nothing for it.
class AbortError : public std::runtime_error {
public:
    AbortError() : std::runtime_error("Operation aborted") {}
};

class DbError : public std::runtime_error {
public:
    DbError(DbErrorKind kind, const std::string& message) : std::runtime_error(message), kind_(kind) {}
    DbErrorKind Kind() const { return kind_; }

private:
    DbErrorKind kind_;
};

}  // namespace qvor::db
