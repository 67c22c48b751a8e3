#pragma once

#include "engine/core/JsonValue.h"

#include <cstdint>
#include <optional>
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

// The two fields that name a device's write (`WriterId`, `WriteSequence`), which a load, a save and a batch
// carry alike at their own level.
template <typename Visitor, typename Record>
void DescribeDeviceWrite(Visitor& v, Record& record)
{
    v("writerId", record.WriterId);
    v("writeSequence", record.WriteSequence);
}

// A load of the whole save, which may name the device's write that it begins: the save loaded is what
// the device goes on from, so the server keeps no push of that device numbered below it that reaches it
// later.
struct GameDataLoadRequest
{
    std::optional<std::string> WriterId = std::nullopt;
    std::optional<std::int64_t> WriteSequence = std::nullopt;

    template <typename Visitor>
    void Describe(Visitor& v)
    {
        DescribeDeviceWrite(v, *this);
    }
};

struct GameDataSaveRequest
{
    std::string Key;
    // The record's JSON text.
    std::string Data;
    // Which write of a device this is: the device's own id for its writes and a number that only grows
    // with each push it sends. The server stores a table only from a write above the last of the same
    // device that it stored for it, so a push that arrives late leaves a newer one as it is. A push
    // without them (an older device) is stored as it comes. Inside a batch they are the batch's.
    std::optional<std::string> WriterId = std::nullopt;
    std::optional<std::int64_t> WriteSequence = std::nullopt;

    template <typename Visitor>
    void Describe(Visitor& v)
    {
        v("key", Key);
        v("data", Data);
        DescribeDeviceWrite(v, *this);
    }
};

// Tables that the server stores all together or not at all.
struct GameDataSaveBatchRequest
{
    std::vector<GameDataSaveRequest> Tables;
    // As for one table's push.
    std::optional<std::string> WriterId = std::nullopt;
    std::optional<std::int64_t> WriteSequence = std::nullopt;

    template <typename Visitor>
    void Describe(Visitor& v)
    {
        v("tables", Tables);
        DescribeDeviceWrite(v, *this);
    }
};

} // namespace Quellmark::Server
