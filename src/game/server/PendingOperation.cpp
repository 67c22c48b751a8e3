#include "game/server/PendingOperation.h"

#include "engine/core/Error.h"
#include "game/server/IServerSaveSyncService.h"

#include <fmt/format.h>

#include <random>
#include <vector>

namespace Quellmark::Server::PendingOperation {

std::string NewId()
{
    // An operation's id is no draw of the game's seeded chances, and every bit of it comes from the
    // system's source: a generator seeded once from one 32-bit draw would give two starts that drew the
    // same seed the same ids, and the server would answer a new call with an old one's answer.
    static thread_local std::random_device source;
    const auto draw = [] { return (std::uint64_t{source()} << 32) | std::uint64_t{source()}; };
    const std::uint64_t high = draw();
    const std::uint64_t low = draw();
    return fmt::format("{:016x}{:016x}", high, low);
}

Engine::Task<bool> StoreFirstAsync(IServerSaveSyncService* sync, std::vector<Tavrik::Services::TypeKey> tables,
                                   Engine::CancellationToken cancellation)
{
    if (!sync)
        co_return true;
    // The record's tables are asked for by name, so that one this start could not read (and never pushes)
    // answers false and the call stays unsent. Every table waiting goes with them: what the write that
    // decided on the call changed beside them (a price taken from the wallet) reaches the server together.
    // Only the record's own table is marked: one read beside it was not written, and one that could not
    // be read would count as written to no avail.
    if (!tables.empty())
        sync->MarkDirty(tables.front());
    try
    {
        co_return co_await sync->SaveImmediateAsync(std::move(tables), false, true, std::move(cancellation));
    }
    catch (const Engine::CancelledError&)
    {
        throw;
    }
    catch (...)
    {
        // A save that threw stored nothing the call can count on: the call waits for the next try.
        co_return false;
    }
}

} // namespace Quellmark::Server::PendingOperation
