#include "platform/db/Errors.h"

#include <algorithm>

namespace qvor::db {

FbError::FbError(std::string message, std::vector<long> codes, int sqlCode, std::string sqlState)
    : std::runtime_error(std::move(message)), codes_(std::move(codes)), sqlCode_(sqlCode), sqlState_(std::move(sqlState)) {}

bool FbError::HasCode(long code) const {
    return std::find(codes_.begin(), codes_.end(), code) != codes_.end();
}

bool FbError::IsConnectionLost() const {
    for (long c : codes_) {
        if (c == kGdsNetworkError || c == kGdsConnectionShutdown || c == kGdsLostDbConnection ||
            c == kGdsAttachmentShutdown || c == 335544324 /* invalid database handle */ ||
            c == 335544726 /* error reading data from the connection */ ||
            c == 335544727 /* error writing data to the connection */)
            return true;
    }
    return false;
}

}  // namespace qvor::db
