#include "game/server/PendingOperation.h"

#include "game/server/IServerSaveSyncService.h"

#include <fmt/format.h>

#include <random>

namespace Quellmark::Server::PendingOperation {

std::string NewId()
{
    // An operation's id is no draw of the game's seeded chances.
    static thread_local std::mt19937_64 ids{std::random_device{}()};
    const std::uint64_t high = ids();
    const std::uint64_t low = ids();
    return fmt::format("{:016x}{:016x}", high, low);
}

Engine::Task<bool> StoreFirstAsync(IServerSaveSyncService* sync, Tavrik::Services::TypeKey table,
                                   Engine::CancellationToken cancellation)
{
    if (!sync)
        co_return true;
    // Every table waiting goes with the record's: what the write that decided on the call changed beside it
    // (a price taken from the wallet) reaches the server together with it.
    sync->MarkDirty(table);
    co_return co_await sync->SaveImmediateAsync(std::nullopt, false, true, std::move(cancellation));
}

} // namespace Quellmark::Server::PendingOperation
