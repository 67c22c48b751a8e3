/*
 * Keeps a bounded list of server calls in memory: BeginRequest appends an entry and hands out its
 * number, and CompleteRequest later finds the entry by that number and fills in the outcome. The
 * version counter lets a reader see whether a new snapshot is worth taking.
 */
#include "game/server/ServerTrafficRecorder.h"

#include <algorithm>

namespace Quellmark::Server {

ServerTrafficEntry ServerTrafficEntry::WithCompletion(ServerTrafficStatus status, double latencyMs,
                                                      std::int32_t httpStatus, std::int32_t code, std::string message,
                                                      ServerErrorKind errorKind, std::string responseJson) const
{
    // The request half comes from this entry and the outcome half from the arguments. A field
    // added to the struct has to be copied here too, or completion resets it to its default.
    ServerTrafficEntry completed;
    completed.Id = Id;
    completed.Endpoint = Endpoint;
    completed.RequestJson = RequestJson;
    completed.SentAt = SentAt;
    completed.Encrypted = Encrypted;
    completed.RequiresAuth = RequiresAuth;
    completed.Status = status;
    completed.LatencyMs = latencyMs;
    completed.HttpStatus = httpStatus;
    completed.Code = code;
    completed.Message = std::move(message);
    completed.ErrorKind = errorKind;
    completed.ResponseJson = std::move(responseJson);
    return completed;
}

ServerTrafficRecorder::ServerTrafficRecorder(std::int32_t capacity)
    : _capacity(capacity < 1 ? DefaultCapacity : capacity)
{
    // One place more than the capacity, because BeginRequest appends before it drops: with 200 the
    // list briefly holds 201 entries, without reallocating.
    _entries.reserve(static_cast<std::size_t>(_capacity) + 1);
}

std::int64_t ServerTrafficRecorder::BeginRequest(std::string endpoint, std::string requestJson, bool encrypted,
                                                 bool requiresAuth)
{
    const std::int64_t id = _nextId++;
    ServerTrafficEntry entry;
    entry.Id = id;
    entry.Endpoint = std::move(endpoint);
    entry.RequestJson = std::move(requestJson);
    entry.SentAt = Engine::DateTime::Now();
    entry.Encrypted = encrypted;
    entry.RequiresAuth = requiresAuth;
    _entries.push_back(std::move(entry));
    if (Count() > _capacity)
        _entries.erase(_entries.begin());
    ++_version;
    return id;
}

void ServerTrafficRecorder::CompleteRequest(std::int64_t id, ServerTrafficStatus status, double latencyMs,
                                            std::int32_t httpStatus, std::int32_t code, std::string message,
                                            ServerErrorKind errorKind, std::string responseJson)
{
    // Searched from the newest end. Numbers are not reused, so a call that was still running at a
    // Clear matches no later entry.
    const auto found = std::find_if(_entries.rbegin(), _entries.rend(),
                                    [id](const ServerTrafficEntry& entry) { return entry.Id == id; });
    if (found == _entries.rend())
        return;
    *found = found->WithCompletion(status, latencyMs, httpStatus, code, std::move(message), errorKind,
                                   std::move(responseJson));
    ++_version;
}

void ServerTrafficRecorder::Clear()
{
    // Clearing an empty list changes nothing, so the version stays and a polling view sees no
    // change.
    if (_entries.empty())
        return;
    _entries.clear();
    ++_version;
}

ServerTrafficRecorder& ServerTrafficLog::Recorder()
{
    static ServerTrafficRecorder recorder(ServerTrafficRecorder::DefaultCapacity);
    return recorder;
}

} // namespace Quellmark::Server
