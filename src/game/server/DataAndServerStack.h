#pragma once

#include "engine/async/Task.h"
#include "engine/core/Callback.h"
#include "framework/FrameworkForward.h"
#include "game/contracts/GameForward.h"

#include <memory>
#include <optional>
#include <string>

namespace Engine {
class IDeviceInfo;
class IHttpClient;
class IPreferences;
class Loop;
class MemoryPreferences;
} // namespace Engine

namespace Tavrik::Services {
class DataService;
class TimeService;
} // namespace Tavrik::Services

namespace Quellmark::Server {

class AesServerPayloadCodec;
class BatchingDataService;
class EncryptedLocalDataService;
class ICriticalSaveUx;
class RetryQuestions;
class SaveWriteSequence;
class ServerSaveSyncService;
class ServerService;
class ServerSession;
class ServerSyncDataService;

struct DataAndServerStackOptions
{
    std::string ServerBaseUrl;
    // The cipher's passphrase, shared with the server. Never logged.
    std::string Passphrase;
    Engine::IPreferences* Preferences = nullptr;
    Engine::IHttpClient* Http = nullptr;
    const Engine::IDeviceInfo* Device = nullptr;
    Engine::Loop* Loop = nullptr;
    // Shares the retry popup between failing calls and durable saves; none answers every question no.
    std::shared_ptr<RetryQuestions> Questions;
    ICriticalSaveUx* CriticalSaveUx = nullptr;
    Engine::Callback<void()> OnSessionExpired;
    Engine::Callback<void(std::string)> OnBanned;
    Engine::Callback<std::optional<std::string>()> CurrentLanguageCode;
    std::string OriginalSystemCode = "Unknown";
    // Records every call in the process's traffic log, a developer aid; the released game records none.
    bool RecordServerTraffic = false;
};

// The record store and the server client, built once per start-up in their fixed order: the
// in-memory holder, the enciphered device layer, the batching layer, the session, the HTTP client
// with its retries, the clock, the server service, the save sync and, on top, the layer that marks
// save tables. Destroying it stops the sync first.
class DataAndServerStack final
{
public:
    // Throws ArgumentError naming a missing option.
    explicit DataAndServerStack(DataAndServerStackOptions options);
    ~DataAndServerStack();
    DataAndServerStack(const DataAndServerStack&) = delete;
    DataAndServerStack& operator=(const DataAndServerStack&) = delete;

    BatchingDataService& Batching() const { return *_batching; }
    // The store that the game binds as its IDataService.
    ServerSyncDataService& Data() const { return *_data; }
    ServerService& Server() const { return *_server; }
    ServerSaveSyncService& Sync() const { return *_sync; }
    ServerSession& Session() const { return *_session; }
    Tavrik::Services::TimeService& Time() const { return *_time; }
    const std::string& BaseUrl() const { return _baseUrl; }

    // Once the server has ended the session (another login took it), before the game starts again: a
    // new login, as the next start's would be, and, when it is of the account whose save is in memory,
    // the push of every table still waiting, as before a quit, within `maxSeconds`. Under another
    // account, or none, nothing is pushed. True when nothing is left waiting.
    Engine::Task<bool> SaveAfterSessionEndedAsync(double maxSeconds);

private:
    std::string _baseUrl;
    std::unique_ptr<Engine::MemoryPreferences> _holderPreferences;
    std::unique_ptr<Tavrik::Services::DataService> _holder;
    std::unique_ptr<EncryptedLocalDataService> _local;
    std::unique_ptr<BatchingDataService> _batching;
    std::unique_ptr<AesServerPayloadCodec> _codec;
    std::shared_ptr<ServerSession> _session;
    // Held here: the retrying client's question names it as its owner.
    std::shared_ptr<RetryQuestions> _questions;
    std::unique_ptr<Tavrik::Services::TimeService> _time;
    std::shared_ptr<ServerService> _server;
    std::unique_ptr<SaveWriteSequence> _writes;
    std::shared_ptr<ServerSaveSyncService> _sync;
    std::unique_ptr<ServerSyncDataService> _data;
};

} // namespace Quellmark::Server
