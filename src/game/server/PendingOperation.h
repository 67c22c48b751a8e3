#pragma once

#include "engine/async/Cancellation.h"
#include "engine/async/Task.h"
#include "framework/services/TypeKey.h"
#include "game/server/wire/ServerResponse.h"

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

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

// Stores the tables of the pending record on the server, with every table waiting beside them, before
// the call goes out: the first is the record's own, which is marked as written; the others are those the
// server reads the record by (the player's level a win is held to), sent as they stand. True when they
// are stored; false when they are not, for any failure of the save (a table this start could not read
// among them, a push that threw); true at once without a sync, where nothing is kept on a server. Only
// a cancellation is thrown, which each caller settles as its call asks.
Engine::Task<bool> StoreFirstAsync(IServerSaveSyncService* sync, std::vector<Tavrik::Services::TypeKey> tables,
                                   Engine::CancellationToken cancellation);

inline Engine::Task<bool> StoreFirstAsync(IServerSaveSyncService* sync, Tavrik::Services::TypeKey table,
                                          Engine::CancellationToken cancellation)
{
    return StoreFirstAsync(sync, std::vector<Tavrik::Services::TypeKey>{table}, std::move(cancellation));
}

// The server answered one of the codes by which the call says that it took nothing.
template <typename T>
bool IsNotTaken(const ServerResponse<T>& answer, std::initializer_list<std::int32_t> notTakenCodes)
{
    return answer.ErrorKind == ServerErrorKind::Server &&
           std::find(notTakenCodes.begin(), notTakenCodes.end(), answer.Code) != notTakenCodes.end();
}

} // namespace PendingOperation
} // namespace Quellmark::Server
