/*
 * Stands up the real save store and client over a scripted HTTP client, so a test can save
 * records, run frames and look at what arrived. A request goes from the stack through the HTTP
 * client to Serve, which answers it, refuses it or leaves it open according to fields the test
 * sets, and notes what it took in. The preferences, the HTTP client and these fields outlive the
 * stack, which is what lets a rebuild stand for a restart of the game.
 */
#pragma once

#include "engine/async/AsyncTestSupport.h"
#include "engine/core/Base64.h"
#include "engine/core/Crypto.h"
#include "engine/core/Log.h"
#include "engine/device/Preferences.h"
#include "framework/services/DataService.h"
#include "game/data/records/AccountRecords.h"
#include "game/data/records/ProgressRecords.h"
#include "game/data/records/PurchaseRecords.h"
#include "game/data/records/SettingsRecords.h"
#include "game/data/records/ShopRecords.h"
#include "game/server/BatchingDataService.h"
#include "game/server/DataAndServerStack.h"
#include "game/server/EncryptedLocalDataService.h"
#include "game/server/GameSaveTables.h"
#include "game/server/ICriticalSaveUx.h"
#include "game/server/RecordingCriticalSaveUx.h"
#include "game/server/RetryQuestions.h"
#include "game/server/ScriptedServer.h"
#include "game/server/ServerConfig.h"
#include "game/server/ServerSaveSyncService.h"
#include "game/server/ServerService.h"
#include "game/server/ServerSession.h"
#include "game/server/ServerSyncDataService.h"
#include "game/server/ServerTestSupport.h"
#include "game/server/wire/ServerEndpoints.h"
#include "support/LogGuard.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

// The save sync's tests share this stand: the whole store and client over a scripted server.
namespace Testing::SaveSync {

using namespace Quellmark;
using namespace Quellmark::Server;
using Tavrik::Services::IDataService;
using Tavrik::Services::TypeKey;

inline const std::string SavePath(ServerEndpoints::Save);
inline const std::string SaveBatchPath(ServerEndpoints::SaveBatch);
inline const std::string LoadAllPath(ServerEndpoints::LoadAll);
using Testing::RecordingCriticalSaveUx;

// The whole store and client over a scripted server that stores what it is sent, unless a table
// is set to fail or to be held; a batch fails or is held whole when one of its tables is.
class SaveSyncTest : public Testing::LoopTest
{
protected:
    SaveSyncTest() { Build(); }

    // Settings such as _questions are read here only, so a test that changes them must build
    // again. The notes in _pushed, _calls and _writes carry over, and a test clears those it
    // counts from.
    void Build(std::string baseUrl = "http://game.test")
    {
        // Assignment alone would construct the new stack while the old one still ran over the same
        // preferences and HTTP client.
        _stack.reset();
        DataAndServerStackOptions options;
        options.ServerBaseUrl = std::move(baseUrl);
        options.Passphrase = Testing::TestPassphrase;
        options.Preferences = &_preferences;
        options.Http = &_http;
        options.Device = &_device;
        options.Loop = &Loop();
        options.CriticalSaveUx = &_ux;
        options.Questions = _questions;
        _stack = std::make_unique<DataAndServerStack>(std::move(options));
        // This also replaces a responder that a test has set, so a test's own one goes in after
        // the build.
        _http.SetResponder([this](const Engine::HttpRequest& request) { return Serve(request); });
    }

    std::optional<Engine::HttpResponse> Serve(const Engine::HttpRequest& request)
    {
        const std::string path = Testing::PathOf(request);
        Engine::JsonValue body = Engine::JsonValue::Parse(request.Body);
        if (path == LoadAllPath)
        {
            const Engine::JsonValue* writer = body.Find("writerId");
            const Engine::JsonValue* sequence = body.Find("writeSequence");
            _writes.push_back({.WriterId = writer ? writer->AsString() : "",
                               .Sequence = sequence ? sequence->AsInt64() : 0,
                               .KeptBeforeSent = !_preferences.HasUnsavedChanges(),
                               .Load = true});
        }
        // A load ends here, so _offline, _hold, _failing and _calls bear on pushes only.
        if (path == LoadAllPath)
            return Testing::Answered(200, Testing::Envelope(0, _loadAnswer).ToText());
        if (_offline)
            return Testing::NoAnswer();
        // A single save is treated as a batch of one, since its body carries the key and data
        // itself.
        std::vector<Engine::JsonValue> pushes;
        if (path == SaveBatchPath)
        {
            pushes = body["tables"].AsArray();
            const Engine::JsonValue* writer = body.Find("writerId");
            const Engine::JsonValue* sequence = body.Find("writeSequence");
            _writes.push_back({.WriterId = writer ? writer->AsString() : "",
                               .Sequence = sequence ? sequence->AsInt64() : 0,
                               .KeptBeforeSent = !_preferences.HasUnsavedChanges()});
        }
        else
            pushes.push_back(body);
        ++_calls;
        for (Engine::JsonValue& push : pushes)
        {
            // No answer leaves the request pending until the test calls Respond, whose answer does
            // not pass through Serve: a held push answered that way never enters _pushed.
            if (push["key"].AsString() == _hold)
                return std::nullopt;
            if (_failing.count(push["key"].AsString()))
                return Testing::Answered(200, Testing::Envelope(500, {}, true).ToText());
        }
        // Stored only after every table has passed the loop above. With "progress" failing, a
        // batch of "currency" and "progress" counts one call and stores neither.
        for (Engine::JsonValue& push : pushes)
            _pushed.emplace_back(push["key"].AsString(), push["data"].AsString());
        return Testing::Answered(200, Testing::Envelope().ToText());
    }

    std::vector<std::string> PushedKeys() const
    {
        std::vector<std::string> keys;
        for (const auto& [key, data] : _pushed)
            keys.push_back(key);
        return keys;
    }

    IDataService& Data() { return _stack->Data(); }
    ServerSaveSyncService& Sync() { return _stack->Sync(); }

    // Sends nothing itself; the push comes with the window, a flush or a durable save.
    void SaveGold(int gold)
    {
        auto wallet = DataServiceExtensions::GetOrLoadData<WalletData>(Data());
        wallet->Gold = gold;
        Data().SaveData<WalletData>();
    }

    // Sixty frames make a second, and the half rounds to the nearest frame: 0.35 gives 21.
    void RunSeconds(double seconds) { Frames(static_cast<int>(seconds * 60.0 + 0.5)); }

    Engine::FixedDeviceInfo _device;
    Engine::MemoryPreferences _preferences;
    Engine::ScriptedHttpClient _http;
    RecordingCriticalSaveUx _ux;
    // The network retry question; none answers every question no at once.
    Testing::ManualRetryPrompt _prompt;
    std::shared_ptr<RetryQuestions> _questions;
    // Declared after the objects it is given pointers to, so that it is destroyed before them.
    std::unique_ptr<DataAndServerStack> _stack;
    // Items of key and data, filled by the test; pushed tables are not added, so a load after a
    // rebuild does not return them.
    Engine::JsonValue _loadAnswer = Engine::JsonValue::MakeArray();
    std::set<std::string> _failing;
    std::string _hold;
    // No call reaches the server.
    bool _offline = false;
    std::vector<std::pair<std::string, std::string>> _pushed;
    int _calls = 0;
    // The device's write named by each load and batch that reached the server, stored or not.
    struct Write
    {
        std::string WriterId;
        std::int64_t Sequence = 0;
        // Read while the request is being served: true when the preferences had no unsaved changes
        // at that moment.
        bool KeptBeforeSent = false;
        bool Load = false;
    };
    std::vector<Write> _writes;
};

} // namespace Testing::SaveSync
