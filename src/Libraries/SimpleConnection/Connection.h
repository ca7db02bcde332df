#pragma once
// The fluent database connection and query: small reference-counted objects over platform/db whose
// setters and actions return the object itself, so that a connection or a query is built and used in
// one chain of calls.
//
//   auto con = TConnection::New();
//   con->Assign(dm.Conexao).Connect();
//   auto q = TQuery::New();
//   q->Connection(*con).SQL("SELECT ... WHERE SISTEMA = :SISTEMA").ParamAsString("SISTEMA", s).Open();
//
// Guarded operations catch any error: with Silence off they raise a std::runtime_error with the same
// text (the error's class is not kept); with Silence on they drop it (a getter answers "", Locate
// false). A connection's definition is an ordered name=value list: Database, Server, Port and
// VendorLib add an entry and the first entry of a name is the one used. Every query of a connection
// runs in that connection's own transaction object, never in a shared default one.
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "platform/os/FormatoNumero.h"

namespace qvor::libraries::simpleconnection {

class IConnection {
public:
    virtual ~IConnection() = default;
    virtual IConnection& Database(std::string_view AValue) = 0;
    virtual std::string Database() = 0;
    virtual IConnection& VendorLib(std::string_view AValue) = 0;
    virtual std::string VendorLib() = 0;
    virtual IConnection& Driver(std::string_view AValue) = 0;
    virtual std::string Driver() = 0;
    virtual IConnection& Server(std::string_view AValue) = 0;
    virtual std::string Server() = 0;
    virtual IConnection& Port(std::string_view AValue) = 0;
    virtual std::string Port() = 0;
    virtual IConnection& Username(std::string_view AValue) = 0;
    virtual std::string Username() const = 0;
    virtual IConnection& Password(std::string_view AValue) = 0;
    virtual std::string Password() const = 0;
    virtual IConnection& Silence(bool AValue) = 0;
    virtual bool Silence() const = 0;
    virtual IConnection& ClearParams() = 0;
    virtual IConnection& Connect() = 0;
    virtual IConnection& Disconnect() = 0;
    virtual bool Connected() const = 0;
    virtual IConnection& StartTransaction() = 0;
    virtual IConnection& Commit() = 0;
    virtual IConnection& Rollback() = 0;
    virtual bool InTransaction() const = 0;
    // Copies the whole definition of a connection of the caller's (closing this one first when open).
    virtual IConnection& Assign(const db::Connection& AConnection) = 0;
    virtual db::Connection& Connection() = 0;
    // The transaction the connection's queries run in.
    virtual db::Transaction& Transaction() = 0;
    // The definition as name=value lines (the password left out), e.g. for a screen.
    virtual std::vector<std::pair<std::string, std::string>> Params() const = 0;
};

class IQuery {
public:
    virtual ~IQuery() = default;
    virtual IQuery& Open() = 0;
    virtual IQuery& ExecSQL() = 0;
    virtual IQuery& ExecSQL(std::string_view ASQL) = 0;
    virtual IQuery& Close() = 0;
    virtual IQuery& Next() = 0;
    virtual IQuery& Prior() = 0;
    virtual IQuery& First() = 0;
    virtual IQuery& Last() = 0;
    virtual bool Eof() const = 0;
    virtual bool Bof() const = 0;
    virtual int32_t RecordCount() const = 0;
    virtual int32_t RecNo() const = 0;
    virtual bool IsEmpty() const = 0;
    virtual bool Active() const = 0;
    virtual IQuery& Connection(IConnection& AConnection) = 0;
    virtual IQuery& Connection(db::Connection& AConnection) = 0;
    virtual db::Connection* Connection() const = 0;
    virtual db::Query& Query() = 0;
    virtual IQuery& AddSQL(std::string_view ALine) = 0;
    virtual IQuery& ClearSQL() = 0;
    virtual IQuery& SQL(std::string_view AText) = 0;
    virtual std::string SQL() = 0;
    virtual IQuery& Silence(bool AValue) = 0;
    virtual bool Silence() const = 0;
    // The format FieldAsFloat reads with (display format, decimal comma, unless set).
    virtual IQuery& Formato(const os::FormatoNumero& AFormato) = 0;
    virtual IQuery& ParamAsString(std::string_view AName, std::string_view AValue) = 0;
    virtual IQuery& ParamAsInteger(std::string_view AName, int32_t AValue) = 0;
    virtual IQuery& ParamAsLargeInt(std::string_view AName, int64_t AValue) = 0;
    virtual IQuery& ParamAsBoolean(std::string_view AName, bool AValue) = 0;
    virtual IQuery& ParamAsFloat(std::string_view AName, double AValue) = 0;
    virtual std::string FieldAsString(std::string_view AName) = 0;
    virtual int32_t FieldAsInteger(std::string_view AName) = 0;
    virtual int64_t FieldAsLargeInt(std::string_view AName) = 0;
    virtual bool FieldAsBoolean(std::string_view AName) = 0;
    virtual double FieldAsFloat(std::string_view AName) = 0;
    // AKeyFields: names separated by ";"; one value per field.
    virtual bool Locate(std::string_view AKeyFields, const std::vector<db::Value>& AKeyValues,
                        db::LocateOptions AOptions = {}) = 0;
    virtual IQuery& Append() = 0;
    virtual IQuery& Edit() = 0;
    virtual IQuery& Post() = 0;
    // Writes the cached changes. In a transaction of its own when none is open (committed, or rolled
    // back when any row is refused, which raises); inside one found open, left to its owner.
    virtual IQuery& ApplyUpdates() = 0;
    virtual IQuery& FieldAsString(std::string_view AName, std::string_view AValue) = 0;
    virtual IQuery& FieldAsInteger(std::string_view AName, int32_t AValue) = 0;
    virtual IQuery& FieldAsLargeInt(std::string_view AName, int64_t AValue) = 0;
    virtual IQuery& FieldAsBoolean(std::string_view AName, bool AValue) = 0;
    virtual IQuery& FieldAsFloat(std::string_view AName, double AValue) = 0;
    virtual IQuery& FieldNull(std::string_view AName) = 0;
};

class TConnection {
public:
    static std::shared_ptr<IConnection> New();
};

class TQuery {
public:
    static std::shared_ptr<IQuery> New();
};

}  // namespace qvor::libraries::simpleconnection
