#include "game/server/DataAndServerStack.h"

#include "engine/core/Error.h"
#include "engine/core/Log.h"
#include "engine/device/DeviceInfo.h"
#include "engine/device/Preferences.h"
#include "framework/services/DataService.h"
#include "framework/services/TimeService.h"
#include "game/server/BatchingDataService.h"
#include "game/server/EncryptedLocalDataService.h"
#include "game/server/GameSaveTables.h"
#include "game/server/RetryQuestions.h"
#include "game/server/RetryingServerHttpClient.h"
#include "game/server/SaveWriteSequence.h"
#include "game/server/ServerSaveSyncService.h"
#include "game/server/ServerService.h"
#include "game/server/ServerSession.h"
#include "game/server/ServerSyncDataService.h"
#include "game/server/ServerTrafficRecorder.h"
#include "game/server/ServerTrafficRecordingHttpClient.h"
#include "game/server/WebRequestServerHttpClient.h"
#include "game/server/wire/AesServerPayloadCodec.h"

namespace Quellmark::Server {

namespace {

template <typename T>
T& Required(T* value, const char* name)
{
    if (!value)
        throw Engine::ArgumentNullError(name);
    return *value;
}

} // namespace

DataAndServerStack::DataAndServerStack(DataAndServerStackOptions options)
{
    Engine::IPreferences& preferences = Required(options.Preferences, "preferences");
    Engine::IHttpClient& http = Required(options.Http, "http");
    const Engine::IDeviceInfo& device = Required(options.Device, "device");
    Engine::Loop& loop = Required(options.Loop, "loop");

    const ServerAesCipher::Key key = ServerAesCipher::DeriveKey(options.Passphrase);
    // The holder is a plain dictionary of records: nothing reaches its own preferences.
    _holderPreferences = std::make_unique<Engine::MemoryPreferences>();
    _holder = std::make_unique<Tavrik::Services::DataService>(*_holderPreferences);
    _local = std::make_unique<EncryptedLocalDataService>(*_holder, key, preferences, DeviceLocalTypes());
    _batching = std::make_unique<BatchingDataService>(*_local);

    // An empty or blank address is the built-in one; only an address that ends up empty is refused.
    ServerConfig config = ServerEnvironments::CreateDefault(options.ServerBaseUrl);
    _baseUrl = config.BaseUrl();
    if (_baseUrl.empty())
        throw Engine::ArgumentError("baseUrl must not be empty (parameter 'baseUrl')");
    _codec = std::make_unique<AesServerPayloadCodec>(options.Passphrase);
    _session = std::make_shared<ServerSession>(*_batching);

    auto transport = std::make_shared<WebRequestServerHttpClient>(std::move(config), *_codec, *_session, http, device);
    RetryingServerHttpClient::RetryQuestion question;
    _questions = options.Questions;
    if (_questions)
        question = RetryingServerHttpClient::RetryQuestion(_questions.get(), &RetryQuestions::AskNetworkRetryAsync);
    std::shared_ptr<IServerHttpClient> retrying =
        std::make_shared<RetryingServerHttpClient>(transport, std::move(question), _session.get());
    if (options.RecordServerTraffic)
        retrying =
            std::make_shared<ServerTrafficRecordingHttpClient>(std::move(retrying), &ServerTrafficLog::Recorder());

    _time = std::make_unique<Tavrik::Services::TimeService>(loop);

    ServerServiceOptions serverOptions;
    serverOptions.TimeManipulator = _time.get();
    serverOptions.OnSessionExpired = std::move(options.OnSessionExpired);
    serverOptions.OnBanned = std::move(options.OnBanned);
    serverOptions.CurrentLanguageCode = std::move(options.CurrentLanguageCode);
    serverOptions.DeviceId = device.UniqueId();
    serverOptions.OriginalSystemCode = std::move(options.OriginalSystemCode);
    _server = std::make_shared<ServerService>(std::move(retrying), _session, std::move(serverOptions));

    _writes = std::make_unique<SaveWriteSequence>(preferences);
    _sync = std::make_shared<ServerSaveSyncService>(*_server, *_batching, GameSaveTables(), options.CriticalSaveUx,
                                                    _session.get(), _writes.get());
    _data = std::make_unique<ServerSyncDataService>(*_batching, *_sync, GameSaveTables(), *_local);
}

DataAndServerStack::~DataAndServerStack()
{
    _sync->Dispose();
}

// The expired token cannot push what this start has not stored yet, and the restart would drop it: the
// changes of the last push window, or tables whose push was refused and wait. The sync pushes them only
// while the login is of the account whose save was loaded (a new token of it changes nothing), so a
// login that lands on another account sends none of them there.
Engine::Task<bool> DataAndServerStack::SaveAfterSessionEndedAsync(double maxSeconds)
{
    if (_sync->HasAccountChanged())
        co_return false;
    try
    {
        co_await _server->LoginAutoAsync({});
    }
    catch (const std::exception& failure)
    {
        // A login that fails leaves the expired token, under which the push below is refused.
        Engine::Log::Warning("{} 세션 만료 후 재로그인 실패: {}", ServerSaveSyncService::LogTag, failure.what());
    }
    co_return co_await _sync->FlushBeforeQuitAsync(maxSeconds);
}

} // namespace Quellmark::Server
