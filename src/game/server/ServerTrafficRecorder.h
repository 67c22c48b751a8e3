#pragma once

#include "engine/core/DateTime.h"
#include "engine/core/EnumNames.h"
#include "game/server/wire/ServerResponse.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Quellmark::Server {

enum class ServerTrafficStatus : std::int32_t
{
    InFlight = 0,
    Success = 1,
    Failed = 2,
    Canceled = 3,
};
ENGINE_ENUM_NAMES(ServerTrafficStatus, InFlight, Success, Failed, Canceled)

// One recorded call to the game server. A completion replaces the entry by a completed copy.
struct ServerTrafficEntry
{
    std::int64_t Id = 0;
    std::string Endpoint;
    std::string RequestJson;
    Engine::DateTime SentAt;
    bool Encrypted = false;
    bool RequiresAuth = false;
    ServerTrafficStatus Status = ServerTrafficStatus::InFlight;
    double LatencyMs = 0;
    std::int32_t HttpStatus = 0;
    std::int32_t Code = 0;
    std::string Message;
    ServerErrorKind ErrorKind = ServerErrorKind::None;
    std::string ResponseJson;

    bool IsInFlight() const { return Status == ServerTrafficStatus::InFlight; }
    Engine::DateTime ArrivedAt() const { return SentAt.AddMilliseconds(LatencyMs); }

    ServerTrafficEntry WithCompletion(ServerTrafficStatus status, double latencyMs, std::int32_t httpStatus,
                                      std::int32_t code, std::string message, ServerErrorKind errorKind,
                                      std::string responseJson) const;
};

// The last calls to the game server, oldest first, at most `Capacity` of them: a new one beyond that
// drops the oldest. `Version` changes with every change, for a view that polls.
class ServerTrafficRecorder final
{
public:
    static constexpr std::int32_t DefaultCapacity = 200;

    // A capacity below 1 is the default one.
    explicit ServerTrafficRecorder(std::int32_t capacity = DefaultCapacity);

    std::int32_t Capacity() const { return _capacity; }
    std::int32_t Count() const { return static_cast<std::int32_t>(_entries.size()); }
    std::int64_t Version() const { return _version; }

    // Notes a call that has just started, as of the device's local time; returns its number.
    std::int64_t BeginRequest(std::string endpoint, std::string requestJson, bool encrypted, bool requiresAuth);
    // Completes the call of that number; one that has been dropped meanwhile is left alone.
    void CompleteRequest(std::int64_t id, ServerTrafficStatus status, double latencyMs, std::int32_t httpStatus,
                         std::int32_t code, std::string message, ServerErrorKind errorKind, std::string responseJson);
    std::vector<ServerTrafficEntry> Snapshot() const { return _entries; }
    // Numbering goes on after a clear.
    void Clear();

private:
    std::int32_t _capacity;
    std::vector<ServerTrafficEntry> _entries;
    std::int64_t _nextId = 1;
    std::int64_t _version = 0;
};

// The one recorder of the process, for an inspection screen; made on first use.
class ServerTrafficLog final
{
public:
    static ServerTrafficRecorder& Recorder();
};

} // namespace Quellmark::Server
