#pragma once

#include "backend/Exchange.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace Backend {

class Database;
class IClock;

// The answers of the calls that pay or charge, kept under the account and the operation id that the
// device made for the call. A call runs its handler and keeps the answer in one transaction with what
// the handler changed, so that either both are stored or neither; the same id sent again, after a lost
// answer or a killed game, gets that answer, the same code and the same data, whatever changed since,
// and changes nothing. A refusal is kept as well: the call took nothing, and its repeat says so again.
// A handler that fails (a 500, a request that does not read) keeps nothing, so that the repeat runs it.
class OperationStore final
{
public:
    static constexpr std::size_t MaxOperationIdLength = 64;

    OperationStore(Database& database, const IClock& clock);

    // Answers the call through `handler` once per operation id of the account: the id is the request's
    // member `idField`. A call without one (an older client) runs the handler alone. Throws
    // MalformedRequestError for an id that is not a text of at most MaxOperationIdLength characters,
    // and refuses with 400 an id that the account used for another call.
    Reply Run(const Request& request, std::string_view idField, const Handler& handler);

    // The operation id of a request, none when it is absent or empty. Throws MalformedRequestError as Run.
    static std::optional<std::string> OperationIdOf(const Request& request, std::string_view idField);

private:
    Database& _database;
    const IClock& _clock;
};

} // namespace Backend
