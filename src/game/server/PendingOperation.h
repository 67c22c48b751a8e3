#pragma once

#include "engine/async/Cancellation.h"
#include "engine/async/Task.h"
#include "framework/services/TypeKey.h"
#include "game/server/wire/ServerResponse.h"

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <string>

namespace Quellmark::Server {

class IServerSaveSyncService;

// What every call that pays or charges does around its server call. The service keeps the request with
// an operation id of its own in the account's save, in the write that decides on the call; the record
// reaches the server before the call goes out; the answer is applied as a change (what the call grants
// or charges) only while the record of that id is still there, and the record is dropped in the write
// of that change. Only the call's own "not taken" codes drop a record without an answer; any other
// failure keeps it for the next try.
namespace PendingOperation {

// 128 random bits in hexadecimal: an id that only has to differ from every other one.
std::string NewId();

// Stores the table of the pending record on the server, with every table waiting beside it, before the
// call goes out. True when it is stored; false when it is not, a table this start could not read among
// them; true at once without a sync, where nothing is kept on a server.
Engine::Task<bool> StoreFirstAsync(IServerSaveSyncService* sync, Tavrik::Services::TypeKey table,
                                   Engine::CancellationToken cancellation);

// The server answered one of the codes by which the call says that it took nothing.
template <typename T>
bool IsNotTaken(const ServerResponse<T>& answer, std::initializer_list<std::int32_t> notTakenCodes)
{
    return answer.ErrorKind == ServerErrorKind::Server &&
           std::find(notTakenCodes.begin(), notTakenCodes.end(), answer.Code) != notTakenCodes.end();
}

} // namespace PendingOperation
} // namespace Quellmark::Server
