#include "engine/async/AsyncTestSupport.h"
#include "engine/core/Base64.h"
#include "engine/core/Crypto.h"
#include "engine/core/Log.h"
#include "engine/device/Preferences.h"
#include "framework/services/DataService.h"
#include "game/data/records/AccountRecords.h"
#include "game/data/records/LuckyMinionProgressData.h"
#include "game/data/records/ProgressRecords.h"
#include "game/data/records/PurchaseRecords.h"
#include "game/data/records/SettingsRecords.h"
#include "game/data/records/ShopRecords.h"
#include "game/server/BatchingDataService.h"
#include "game/server/DataAndServerStack.h"
#include "game/server/EncryptedLocalDataService.h"
#include "game/server/GameSaveTables.h"
#include "game/server/ICriticalSaveUx.h"
#include "game/server/PendingOperation.h"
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

namespace {

using namespace Quellmark;
using namespace Quellmark::Server;
using Tavrik::Services::TypeKey;
using Testing::RecordingCriticalSaveUx;

const std::string SaveBatchPath(ServerEndpoints::SaveBatch);

} // namespace

// A save that fails with an error the server client raises, rather than answers, keeps its tables for
// the next save: a redelivered purchase finds its grant still waiting and is confirmed only once the
// server holds it, and the other tables changed before it reach the server with the next save of any.
class RaisedSaveFailureTest : public Testing::LoopTest
{
protected:
    RaisedSaveFailureTest()
    {
        _server.Answers[SaveBatchPath] = Testing::ScriptedServer::Success();
        _server.ThrownOnCall[SaveBatchPath] = std::make_exception_ptr(std::runtime_error("connection reset"));
    }

    template <typename T>
    void Change()
    {
        DataServiceExtensions::GetOrLoadData<T>(_batching);
        _batching.SaveData<T>();
        _sync.MarkDirty(TypeKey::Of<T>());
    }

    // The table keys of every save call made, in order.
    std::vector<std::vector<std::string>> Calls() const
    {
        std::vector<std::vector<std::string>> calls;
        for (auto [endpoint, body] : _server.Requests)
        {
            std::vector<std::string> keys;
            for (Engine::JsonValue& table : body["tables"].AsArray())
                keys.push_back(table["key"].AsString());
            calls.push_back(std::move(keys));
        }
        return calls;
    }

    void RunSeconds(double seconds) { Frames(static_cast<int>(seconds * 60.0 + 0.5)); }

    Engine::MemoryPreferences _preferences;
    Tavrik::Services::DataService _holder{_preferences};
    BatchingDataService _batching{_holder};
    Testing::ScriptedServer _server;
    RecordingCriticalSaveUx _ux;
    ServerSaveSyncService _sync{_server, _batching, GameSaveTables(), &_ux};
};

TEST_F(RaisedSaveFailureTest, ADurableSaveKeepsItsTablesAndTheRedeliveryStoresThemBeforeItAnswers)
{
    Change<WalletData>();
    Change<PurchaseHistoryData>();
    auto failed = _sync.SaveImmediateAsync(std::nullopt, true, false, {});
    ASSERT_TRUE(failed.IsCompleted());
    // Raised or answered false, the purchase stays unconfirmed; its tables wait for the next save.
    EXPECT_TRUE(failed.IsFailed() || !failed.Result());
    EXPECT_EQ(_ux.Shown, _ux.Hidden);
    EXPECT_TRUE(_sync.IsDirty(TypeKey::Of<WalletData>()));
    EXPECT_TRUE(_sync.IsDirty(TypeKey::Of<PurchaseHistoryData>()));

    // The redelivery's durable save sends both and answers true only once the server took them.
    _server.ThrownOnCall.clear();
    auto redelivered = _sync.SaveImmediateAsync(std::nullopt, true, false, {});
    ASSERT_TRUE(redelivered.IsCompleted());
    EXPECT_TRUE(redelivered.Result());
    ASSERT_FALSE(Calls().empty());
    EXPECT_EQ(Calls().back(), (std::vector<std::string>{"currency", "purchasehistory"}));
    EXPECT_FALSE(_sync.IsDirty(TypeKey::Of<WalletData>()));
    EXPECT_FALSE(_sync.IsDirty(TypeKey::Of<PurchaseHistoryData>()));
}

// A paying call's record stored first answers false when the push raises, rather than throwing past the
// call, and keeps its tables for the next try, which sends them together; only a cancellation is thrown.
TEST_F(RaisedSaveFailureTest, StoringAPendingRecordFirstAnswersFalseForARaisedPushAndThrowsOnlyACancellation)
{
    Change<LuckyMinionProgressData>();
    Change<UserProfileData>();
    const std::vector<TypeKey> tables{TypeKey::Of<LuckyMinionProgressData>(), TypeKey::Of<UserProfileData>()};
    // The push raises, and so does the question whether to try again: the window that asks it went.
    _ux.Held = std::make_shared<Engine::CompletionSource<bool>>();
    auto failed = PendingOperation::StoreFirstAsync(&_sync, tables, {});
    ASSERT_FALSE(failed.IsCompleted());
    _ux.Held->TrySetException(std::make_exception_ptr(std::runtime_error("the window went")));
    ASSERT_TRUE(failed.IsCompleted());
    ASSERT_FALSE(failed.IsFailed());
    EXPECT_FALSE(failed.Result());
    EXPECT_TRUE(_sync.IsDirty(TypeKey::Of<LuckyMinionProgressData>()));
    EXPECT_TRUE(_sync.IsDirty(TypeKey::Of<UserProfileData>()));

    Engine::CancellationSource cancel;
    cancel.Cancel();
    auto cancelled = PendingOperation::StoreFirstAsync(&_sync, tables, cancel.Token());
    ASSERT_TRUE(cancelled.IsCompleted());
    EXPECT_THROW((void)cancelled.Result(), Engine::CancelledError);

    _ux.Held.reset();
    _server.ThrownOnCall.clear();
    auto stored = PendingOperation::StoreFirstAsync(&_sync, tables, {});
    ASSERT_TRUE(stored.IsCompleted());
    EXPECT_TRUE(stored.Result());
    ASSERT_FALSE(Calls().empty());
    EXPECT_EQ(Calls().back(), (std::vector<std::string>{"luckyminion", "player"}));
    EXPECT_FALSE(_sync.IsDirty(TypeKey::Of<LuckyMinionProgressData>()));
    EXPECT_FALSE(_sync.IsDirty(TypeKey::Of<UserProfileData>()));
}

TEST_F(RaisedSaveFailureTest, ABackgroundPushKeepsItsTablesAndSendsThemAgainAfterTheNextWindow)
{
    Change<PlayerProgressData>();
    RunSeconds(0.6);
    EXPECT_TRUE(_sync.IsDirty(TypeKey::Of<PlayerProgressData>()));

    // Nothing else changes: the failed table goes again by itself once the server answers.
    _server.ThrownOnCall.clear();
    RunSeconds(0.6);
    ASSERT_FALSE(Calls().empty());
    EXPECT_EQ(Calls().back(), std::vector<std::string>{"progress"});
    EXPECT_FALSE(_sync.IsDirty(TypeKey::Of<PlayerProgressData>()));
}
