#pragma once

#include "backend/Exchange.h"

#include "game/server/wire/GameDataRecords.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace Backend {

class Database;
class IClock;

// The save tables: the whole save of the signed-in account, one table pushed at a time, or several
// stored together. A push replaces its tables, so sending it again changes nothing. A push that names
// its device's write (`writerId`, `writeSequence`) leaves each table that a later write of the same
// device has already stored as it is, and answers as stored for it; a load that names one makes the
// device's earlier writes that arrive after it store nothing, and every other writer's writes too.
class GameDataEndpoints final
{
public:
    // The save tables of one account together hold at most `maxSaveBytes`, the most that one push of the
    // whole save may carry, so that the answer of a load is no larger.
    GameDataEndpoints(Database& database, const IClock& clock, std::size_t maxSaveBytes);

    void Register(IRoutes& routes);

private:
    Reply LoadAll(const Request& request);
    Reply Save(const Request& request);
    Reply SaveBatch(const Request& request);
    struct WriteStamp
    {
        std::string WriterId;
        std::int64_t Sequence = 0;
    };

    static std::optional<WriteStamp> ReadStamp(const std::optional<std::string>& writerId,
                                               const std::optional<std::int64_t>& sequence);
    Reply Store(const std::string& gamerId, std::span<const Quellmark::Server::GameDataSaveRequest> pushes,
                const std::optional<WriteStamp>& stamp, std::int64_t now);

    Database& _database;
    const IClock& _clock;
    std::size_t _maxSaveBytes;
};

} // namespace Backend
