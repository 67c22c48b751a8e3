#pragma once

#include "backend/Exchange.h"

namespace Backend {

class Database;
class IClock;

// The save tables: the whole save of the signed-in account, one table pushed at a time, or several
// stored together. A push replaces its tables, so sending it again changes nothing.
class GameDataEndpoints final
{
public:
    GameDataEndpoints(Database& database, const IClock& clock);

    void Register(IRoutes& routes);

private:
    Reply LoadAll(const Request& request);
    Reply Save(const Request& request);
    Reply SaveBatch(const Request& request);

    Database& _database;
    const IClock& _clock;
};

} // namespace Backend
