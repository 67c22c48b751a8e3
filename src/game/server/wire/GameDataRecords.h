#pragma once

#include "engine/core/JsonValue.h"

#include <string>
#include <vector>

namespace Quellmark::Server {

// The save table records: one table as the load answer lists it, one push, and several pushed together.

struct GameDataItem
{
    std::string Key;
    // The record as a JSON object, a JSON string holding its text, or null.
    Engine::JsonValue Data;
    std::string LastSaveTime;

    template <typename Visitor>
    void Describe(Visitor& v)
    {
        v("key", Key);
        v("data", Data);
        v("lastSaveTime", LastSaveTime);
    }
};

struct GameDataSaveRequest
{
    std::string Key;
    // The record's JSON text.
    std::string Data;

    template <typename Visitor>
    void Describe(Visitor& v)
    {
        v("key", Key);
        v("data", Data);
    }
};

// Tables that the server stores all together or not at all.
struct GameDataSaveBatchRequest
{
    std::vector<GameDataSaveRequest> Tables;

    template <typename Visitor>
    void Describe(Visitor& v)
    {
        v("tables", Tables);
    }
};

} // namespace Quellmark::Server
