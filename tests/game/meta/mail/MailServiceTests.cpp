/*
 * Runs the mail service against a scripted server and compares the requests it sent with what the
 * recording granter, cosmetics, toasts and red dots took down. Tests place an answer for an
 * endpoint, call the service and read those logs. Local mail lives in a record on the device and
 * is received without the server. Many tests follow the pending server receive kept in that same
 * record: it is stored before the call goes out, sent again under its id after a lost answer, and
 * dropped together with the grants or on a refusal of the mail.
 */
#include "game/meta/mail/MailService.h"
#include "game/platform/localization/LocalizationKeys.h"

#include "engine/async/Task.h"
#include "game/contracts/IProfileCosmeticService.h"
#include "game/contracts/IRedDotService.h"
#include "game/data/configs/ProfileConfigs.h"
#include "game/data/models/WalletModel.h"
#include "game/data/records/AccountRecords.h"
#include "game/data/rewards/RewardGranter.h"
#include "game/data/support/BatchLog.h"
#include "game/data/support/FixedClock.h"
#include "game/data/support/RecordStore.h"
#include "game/meta/mail/LocalMailService.h"
#include "game/meta/support/MetaFakes.h"
#include "game/platform/FakeLocalization.h"
#include "game/server/IServerSaveSyncService.h"
#include "game/server/ScriptedServer.h"
#include "game/server/wire/ServerEndpoints.h"

#include <gtest/gtest.h>

namespace {

using namespace Quellmark;
using Testing::ScriptedServer;
namespace Endpoints = Server::ServerEndpoints;

// The red dot node that the fixture registers and the tests read as the mailbox's count.
const std::string MailboxLeaf{Contracts::RedDotPaths::Settings_Mailbox};

// Keeps one entry for each grant call, not for each reward, so the size of the list tells how
// often the service paid.
class RecordingGranter final : public IRewardGranter
{
public:
    std::vector<RewardAmounts> Granted;
    // When set, each grant is told to it.
    Testing::BatchLog* Batches = nullptr;
    void Grant(StageRewardType type, std::int32_t amount) override { Keep({{type, amount}}); }
    void GrantAll(const RewardAmounts& rewards) override { Keep(rewards); }

private:
    // Both grant methods end here, so a single reward and a whole set leave the same kind of
    // entry. The note gives the grant a place in the batch log, to be compared with the record
    // writes around it.
    void Keep(const RewardAmounts& rewards)
    {
        Granted.push_back(rewards);
        if (Batches)
            Batches->Note("grant");
    }
};

using Cosmetics = Testing::RecordingCosmetics;

// Notes the number of server calls made by each durable save of the pending receive's record.
class RecordSync final : public Server::IServerSaveSyncService
{
public:
    // Keeps a reference to the server, which must outlive this object; the tests pass the
    // fixture's.
    explicit RecordSync(const ScriptedServer& server)
        : _server(server)
    {}

    // Each entry is the length of the server's request log at the time of a save. An entry of 0
    // means that the record was saved before any request in the current log.
    std::vector<std::size_t> StoredAt;
    // When false, a save still runs and is noted but reports failure, as if the record had not
    // reached the server.
    bool Stores = true;

    Engine::Task<Server::ServerLoadResult> LoadAllAsync(Engine::CancellationToken) override
    {
        co_return Server::ServerLoadResult{};
    }
    // Only the last marked type is remembered, which is enough for the check in
    // SaveImmediateAsync.
    void MarkDirty(Tavrik::Services::TypeKey type) override { _marked = type; }
    Engine::Task<> UploadInitialAsync(Engine::CancellationToken) override { co_return; }
    Engine::Task<> FlushAsync(Engine::CancellationToken) override { co_return; }
    // The local mail record must be the type marked last before a save, or the expectation fails.
    // The arguments are ignored, and the result is whatever Stores holds at that moment.
    Engine::Task<bool> SaveImmediateAsync(std::optional<std::vector<Tavrik::Services::TypeKey>>, bool, bool,
                                          Engine::CancellationToken) override
    {
        EXPECT_EQ(_marked, Tavrik::Services::TypeKey::Of<LocalMailData>());
        StoredAt.push_back(_server.Requests.size());
        co_return Stores;
    }
    Engine::Task<bool> FlushBeforeQuitAsync(double) override { co_return true; }
    bool HasUnreadableTables() const override { return false; }
    void Stop() override {}
    void Resume() override {}
    void Dispose() override {}

private:
    const ScriptedServer& _server;
    Tavrik::Services::TypeKey _marked{};
};

// For calls that the fakes answer at once: no loop runs here, so a task still waiting is a
// failure. The check is an EXPECT because the fatal ASSERT macros need a function returning void.
// A test that holds answers back keeps the task itself instead.
template <typename T>
T Finished(Engine::Task<T> task)
{
    EXPECT_TRUE(task.IsCompleted());
    return task.Result();
}

class MailServiceTest : public ::testing::Test
{
protected:
    // The members, the mail service included, are built before this body runs. The texts are
    // therefore found when a toast is shown, not when the service is made.
    MailServiceTest()
    {
        redDots.RegisterNode(MailboxLeaf);
        localization.Texts[LocalizationKeys::MailReceiveSuccess] = "received";
        localization.Texts[LocalizationKeys::MailReceiveFailed] = "receive failed";
        localization.Texts[LocalizationKeys::MailNoReceivable] = "nothing to receive";
        localization.Texts[LocalizationKeys::MailDeleteFailed] = "delete failed";
    }

    // The answer stays in place for each later call to the endpoint until it is replaced or
    // erased; one answer can serve two receives in a row.
    void Answer(std::string_view endpoint, std::string_view data)
    {
        server.Answers[std::string(endpoint)] = ScriptedServer::Success(Engine::JsonValue::Parse(data));
    }

    // Returns the ids in the order of the list, so a comparison checks the sorting too. With force
    // the service asks the server, without it the cached list may serve. Success is expected even
    // where the find has no scripted answer, since the local mails or the last server list are
    // still returned.
    std::vector<std::string> ListedUuids(bool force)
    {
        auto list = Finished(mail.GetMailListAsync(force));
        EXPECT_TRUE(list.IsSuccess());
        std::vector<std::string> uuids;
        for (const auto& entry : *list.Data->UserMailData)
            uuids.push_back(entry.MailUuid);
        return uuids;
    }

    // Members are initialized in the order they are declared: the store needs the preferences, the
    // batch log, the wallet and the local mail need the store, and the mail service comes last
    // because it is given most of the others. The preferences stand apart from the store so that a
    // second store can be opened over them, as after a restart.
    Engine::MemoryPreferences preferences;
    ::Testing::RecordStore store{preferences};
    ::Testing::BatchLog batches{store};
    ::Testing::FixedClock clock{Engine::DateTime::FromParts(2026, 12, 30, 8, 0, 0, 0, Engine::DateTimeKind::Utc)};
    ScriptedServer server;
    RecordingGranter granter;
    WalletModel wallet{store};
    ::Testing::RecordingToasts toasts;
    ::Testing::FakeLocalization localization;
    ::Testing::RecordingRedDots redDots;
    Cosmetics cosmetics;
    LocalMailService localMail{store, clock};
    // The last argument is the save sync, absent here, so this service sends a receive without
    // first storing its record on the server. Tests about that step build a second service with a
    // RecordSync over the same fakes and the same local mail.
    MailService mail{server, granter, toasts, localization, nullptr, redDots, cosmetics, localMail, nullptr};
};

// Both mails are unread and not received, so the date decides and m2 is listed before m1. Only m1
// carries a reward and can be received.
constexpr std::string_view TwoServerMails = R"({"userMailData":[
    {"mail_uuid":"m1","post_title":"old","createdAt":"2026-12-01T00:00:00.000Z",
     "reward_items":[{"item_id":"Gem","item_count":50}]},
    {"mail_uuid":"m2","post_title":"notice","createdAt":"2026-12-02T00:00:00.000Z"}]})";

TEST_F(MailServiceTest, LocalMailIsListedCountedAndReceivedOnceWithoutTheServer)
{
    // The gem reward of 0 is there to be left out: the grant below holds the 300 gold and no gem
    // entry. The last argument is the key that HasAppliedKey finds afterwards.
    auto uuid = localMail.AddMail("gift", "for you", {{StageRewardType::Gold, 300, 0}, {StageRewardType::Gem, 0, 0}},
                                  "grant-1");
    EXPECT_TRUE(uuid.starts_with("local:"));
    // The prefix \"local:\" takes 6 characters and the id after it 32, 38 in all.
    EXPECT_EQ(uuid.size(), 6u + 32u);
    EXPECT_TRUE(localMail.HasAppliedKey("grant-1"));

    EXPECT_EQ(ListedUuids(true), std::vector<std::string>{uuid});
    EXPECT_EQ(redDots.GetValue(MailboxLeaf), 1);

    EXPECT_TRUE(Finished(mail.ReceiveAsync(uuid)));
    ASSERT_EQ(granter.Granted.size(), 1u);
    EXPECT_EQ(granter.Granted[0].at(StageRewardType::Gold), 300);
    EXPECT_FALSE(granter.Granted[0].contains(StageRewardType::Gem));
    EXPECT_EQ(redDots.GetValue(MailboxLeaf), 0);

    // Marked before granting, so a second receive grants nothing.
    EXPECT_FALSE(Finished(mail.ReceiveAsync(uuid)));
    EXPECT_EQ(granter.Granted.size(), 1u);
    EXPECT_EQ(toasts.Shown.back(), "receive failed");

    // A local read calls no server and the record survives a restart.
    server.Requests.clear();
    EXPECT_TRUE(Finished(mail.MarkReadAsync(uuid)).IsSuccess());
    EXPECT_TRUE(server.Requests.empty());
    ::Testing::RecordStore next{preferences};
    // A second store over the same preferences stands for the next start. The received and read
    // marks must already be in the preferences, because nothing here flushes the first store.
    LocalMailService reopened{next, clock};
    auto stored = reopened.BuildMailDataList();
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_TRUE(stored[0].Received);
    EXPECT_TRUE(stored[0].IsRead);
}

TEST_F(MailServiceTest, TheListSortsUnreceivedUnreadFirstThenLaterAndCountsOnlyReceivableServerMail)
{
    Answer(Endpoints::PostFind, R"({"userMailData":[
        {"mail_uuid":"received","received":true,"createdAt":"2026-12-05","reward_items":[{"item_id":"Gold","item_count":1}]},
        {"mail_uuid":"read","is_read":true,"createdAt":"2026-12-09"},
        {"mail_uuid":"older","createdAt":"2026-12-01","reward_items":[{"item_id":"Gold","item_count":1}]},
        {"mail_uuid":"newer","createdAt":"2026-12-03"},
        {"mail_uuid":"undated"}]})");
    // \"newer\", \"older\" and \"undated\" are neither received nor read and go by date, the one
    // without a date last. \"read\" follows them although its date is the latest, and \"received\"
    // comes last although it is not marked read: being received weighs more than being read.
    EXPECT_EQ(ListedUuids(true), (std::vector<std::string>{"newer", "older", "undated", "read", "received"}));
    // Only \"older\" counts. \"received\" has been paid, and the other three carry no rewards.
    EXPECT_EQ(redDots.GetValue(MailboxLeaf), 1);

    // The lobby's check counts one for any unread mail the server reports.
    Answer(Endpoints::PostHasUnreadMail, R"({"hasUnreadMail":true})");
    Finished(mail.HasUnreadMailAsync());
    EXPECT_EQ(redDots.GetValue(MailboxLeaf), 1);
    Answer(Endpoints::PostHasUnreadMail, R"({"hasUnreadMail":false})");
    Finished(mail.HasUnreadMailAsync());
    // The value comes from the server's answer and not from the cached list, where \"older\" could
    // still be received.
    EXPECT_EQ(redDots.GetValue(MailboxLeaf), 0);
}

TEST_F(MailServiceTest, AFailedFindKeepsTheLastServerListAndAnUnforcedListUsesTheCache)
{
    Answer(Endpoints::PostFind, TwoServerMails);
    EXPECT_EQ(ListedUuids(true), (std::vector<std::string>{"m2", "m1"}));
    // With its answer erased the find fails, so the forced list that follows can only come from
    // the mails kept from the first one.
    server.Answers.erase(std::string(Endpoints::PostFind));
    EXPECT_EQ(ListedUuids(true), (std::vector<std::string>{"m2", "m1"}));
    server.Requests.clear();
    EXPECT_EQ(ListedUuids(false), (std::vector<std::string>{"m2", "m1"}));
    EXPECT_TRUE(server.Requests.empty());
}

// What the receive gave is granted here, its currencies through the granter, whatever balances the answer
// carries: nothing is laid over the wallet.
TEST_F(MailServiceTest, AReceiveGrantsWhatItGaveAndItsMailListBecomesTheNextList)
{
    // Loads m1 and m2 into the cache first, so that the list taken from the receive's answer can
    // be seen to replace them.
    Answer(Endpoints::PostFind, TwoServerMails);
    ListedUuids(true);
    Answer(Endpoints::PostReceive, R"({"updatedUserCurrencyData":{"gem":150},
        "changedItems":[{"item_id":"Gem","item_count":50}],
        "userMailData":[{"mail_uuid":"m1","received":true,"is_read":true,
                         "reward_items":[{"item_id":"Gem","item_count":50}]}]})");
    server.Requests.clear();
    EXPECT_TRUE(Finished(mail.ReceiveAsync("m1")));
    // The granter only records, so the wallet would change only if the answer's balance of 150
    // were written over it.
    EXPECT_EQ(wallet.Gem().Value(), 0);
    ASSERT_EQ(granter.Granted.size(), 1u);
    EXPECT_EQ(granter.Granted[0], (RewardAmounts{{StageRewardType::Gem, 50}}));
    EXPECT_EQ(server.Endpoints(), std::vector<std::string>{std::string(Endpoints::PostReceive)});
    EXPECT_EQ(server.Requests[0].second.Find("mail_uuid")->AsString(), "m1");
    // The id under which the server can recognize this same receive if it has to be sent again.
    EXPECT_EQ(server.Requests[0].second.Find("op_id")->AsString().size(), 32u);
    EXPECT_TRUE(localMail.PendingServerReceives().empty());
    // Counted again from the answer's list, in which m1 is received.
    EXPECT_EQ(redDots.GetValue(MailboxLeaf), 0);

    server.Requests.clear();
    // m2 is gone because the answer's list replaces the cached one as a whole and is not merged
    // into it. No request is needed to show it.
    EXPECT_EQ(ListedUuids(false), std::vector<std::string>{"m1"});
    EXPECT_TRUE(server.Requests.empty());

    // A refused receive changes nothing cached.
    server.Answers[std::string(Endpoints::PostReceive)] =
        ScriptedServer::Response::Failure(Server::ServerErrorKind::Server, 404, "There is no such mail.");
    EXPECT_FALSE(Finished(mail.ReceiveAsync("m1")));
    EXPECT_EQ(toasts.Shown.back(), "receive failed");
    EXPECT_EQ(ListedUuids(false), std::vector<std::string>{"m1"});
}

// A mail received already is refused to a receive of another id, which grants nothing and keeps nothing;
// the mail beside it is still granted whole.
TEST_F(MailServiceTest, AMailReceivedAlreadyGrantsNothingTheSecondTime)
{
    Answer(Endpoints::PostFind, R"({"userMailData":[
        {"mail_uuid":"box","reward_items":[{"item_id":"Exp","item_count":30},{"item_id":"Gem","item_count":5}]},
        {"mail_uuid":"more","reward_items":[{"item_id":"Exp","item_count":30}]}]})");
    ListedUuids(true);
    // The answer marks \"box\" as received and leaves \"more\" open, and this becomes the cached
    // list that the receive of all mails picks from below.
    Answer(Endpoints::PostReceive,
           R"({"changedItems":[{"item_id":"Exp","item_count":30},{"item_id":"Gem","item_count":5}],
        "userMailData":[{"mail_uuid":"box","received":true,"is_read":true,
                         "reward_items":[{"item_id":"Exp","item_count":30},{"item_id":"Gem","item_count":5}]},
                        {"mail_uuid":"more","reward_items":[{"item_id":"Exp","item_count":30}]}]})");
    EXPECT_TRUE(Finished(mail.ReceiveAsync("box")));
    ASSERT_EQ(granter.Granted.size(), 1u);
    EXPECT_EQ(granter.Granted[0].at(StageRewardType::Experience), 30);
    EXPECT_EQ(granter.Granted[0].at(StageRewardType::Gem), 5);

    // The refusal carries its code and the message constant in fields of their own, set after the
    // failure is built.
    auto refused = ScriptedServer::Response::Failure(Server::ServerErrorKind::Server, 403, "");
    refused.Code = 403;
    refused.Message = Server::MailReceivedAlreadyMessage;
    server.Answers[std::string(Endpoints::PostReceive)] = refused;
    EXPECT_FALSE(Finished(mail.ReceiveAsync("box")));
    EXPECT_EQ(granter.Granted.size(), 1u) << "the repeat grants nothing";
    EXPECT_TRUE(localMail.PendingServerReceives().empty());
    EXPECT_EQ(toasts.Shown.back(), "receive failed");

    Answer(Endpoints::PostReceiveAll, R"({"changedItems":[{"item_id":"Exp","item_count":30}],"userMailData":[]})");
    EXPECT_TRUE(Finished(mail.ReceiveAllAsync()));
    // Only \"more\" is sent: \"box\" is already received in the cached list, and its refused
    // repeat did not disturb that list.
    EXPECT_EQ(server.Requests.back().second.Find("mail_uuid_list")->AsArray().size(), 1u);
    ASSERT_EQ(granter.Granted.size(), 2u);
    EXPECT_EQ(granter.Granted[1].at(StageRewardType::Experience), 30);
}

TEST_F(MailServiceTest, AReceivedFrameIsGrantedEvenWhenAlreadyOwned)
{
    // No list was loaded, so \"season\" is unknown to the cache; the receive goes out all the
    // same.
    Answer(Endpoints::PostReceive, R"({"changedItems":[{"item_id":"profile_frame_7","item_count":1}]})");
    EXPECT_TRUE(Finished(mail.ReceiveAsync("season")));
    // The number at the end of the item id becomes the frame's id: \"profile_frame_7\" is granted
    // as 7, through the cosmetics service and not through the granter.
    EXPECT_EQ(cosmetics.Granted, (std::vector<std::pair<bool, std::int32_t>>{{true, 7}}));
    // Without a mail list in the answer the cache is cleared: the next list asks the server.
    server.Requests.clear();
    ListedUuids(false);
    EXPECT_EQ(server.Endpoints(), std::vector<std::string>{std::string(Endpoints::PostFind)});
}

TEST_F(MailServiceTest, ReceiveAllSendsOnlyReceivableServerMailAndNothingWhenOnlyLocalMailWaits)
{
    localMail.AddMail("gift", "", {{StageRewardType::Gold, 1, 0}}, "");
    // Receiving all covers server mail only. A waiting local gift does not count as something to
    // receive here, and the call ends with false and a toast.
    EXPECT_FALSE(Finished(mail.ReceiveAllAsync()));
    EXPECT_EQ(toasts.Shown.back(), "nothing to receive");
    // Counts this one endpoint instead of expecting no request at all, so a fetch of the list
    // would not fail the test.
    EXPECT_EQ(std::ranges::count(server.Endpoints(), std::string(Endpoints::PostReceiveAll)), 0);

    Answer(Endpoints::PostFind, R"({"userMailData":[
        {"mail_uuid":"a","reward_items":[{"item_id":"Gold","item_count":5}]},
        {"mail_uuid":"done","received":true,"reward_items":[{"item_id":"Gold","item_count":5}]},
        {"mail_uuid":"text"}]})");
    ListedUuids(true);
    Answer(Endpoints::PostReceiveAll, R"({"changedItems":[{"item_id":"Gold","item_count":5}],"userMailData":[]})");
    EXPECT_TRUE(Finished(mail.ReceiveAllAsync()));
    const auto& sent = server.Requests.back();
    EXPECT_EQ(sent.first, Endpoints::PostReceiveAll);
    // Of the three mails only \"a\" qualifies: \"done\" is already received and \"text\" has no
    // rewards.
    ASSERT_EQ(sent.second.Find("mail_uuid_list")->AsArray().size(), 1u);
    EXPECT_EQ(sent.second.Find("mail_uuid_list")->AsArray()[0].AsString(), "a");
    // Without a currency object the gold is granted on the device.
    ASSERT_FALSE(granter.Granted.empty());
    EXPECT_EQ(granter.Granted.back().at(StageRewardType::Gold), 5);
    // The local gift still waits.
    EXPECT_EQ(redDots.GetValue(MailboxLeaf), 1);
}

TEST_F(MailServiceTest, DeletesClearTheCacheAndAnEmptyDeleteAllCallsNothing)
{
    // With nothing to delete the call fails on the device and shows the toast without asking the
    // server.
    EXPECT_FALSE(Finished(mail.DeleteAllAsync({})));
    EXPECT_EQ(toasts.Shown.back(), "delete failed");
    EXPECT_TRUE(server.Requests.empty());

    Answer(Endpoints::PostFind, TwoServerMails);
    ListedUuids(true);
    Answer(Endpoints::PostDelete, "{}");
    EXPECT_TRUE(Finished(mail.DeleteAsync("m2")));
    server.Requests.clear();
    ListedUuids(false);
    // The delete's answer carries no mail list, so the cached one is dropped and even an unforced
    // list has to ask the server again.
    EXPECT_EQ(server.Endpoints(), std::vector<std::string>{std::string(Endpoints::PostFind)});
}

// A receive goes out only once its pending record is on the server; one that did not get there stays
// pending, and goes once it does, as the call it was.
TEST_F(MailServiceTest, AServerReceiveIsSentOnlyOnceItsRecordIsStored)
{
    RecordSync sync{server};
    MailService synced{server, granter, toasts, localization, nullptr, redDots, cosmetics, localMail, &sync};
    Answer(Endpoints::PostFind, TwoServerMails);
    Finished(synced.GetMailListAsync(true));
    Answer(Endpoints::PostReceive, R"({"changedItems":[{"item_id":"Gem","item_count":50}],"userMailData":[]})");

    // The save fails, so neither receive may send anything. The pending record stays with m1: the
    // attempt to receive all does not replace it, and its id is kept for the next try.
    sync.Stores = false;
    server.Requests.clear();
    EXPECT_FALSE(Finished(synced.ReceiveAsync("m1")));
    EXPECT_FALSE(Finished(synced.ReceiveAllAsync()));
    EXPECT_TRUE(server.Requests.empty());
    EXPECT_EQ(toasts.Shown.back(), "receive failed");
    EXPECT_EQ(localMail.PendingServerReceives(), std::vector<std::string>{"m1"});
    const std::string opId = localMail.PendingServerReceiveOpId();

    sync.Stores = true;
    // The failed saves above were noted as well; clearing them leaves only the one made by the
    // retry.
    sync.StoredAt.clear();
    EXPECT_TRUE(Finished(synced.ReceiveAsync("m1")));
    // One save, made while the request log was still empty, shows that the record was stored
    // before the receive went out.
    EXPECT_EQ(sync.StoredAt, std::vector<std::size_t>{0});
    EXPECT_EQ(server.Endpoints(), std::vector<std::string>{std::string(Endpoints::PostReceive)});
    // The retry reuses the pending record's id instead of making a new one, so the server sees the
    // same call. It goes out once and is granted once.
    EXPECT_EQ(server.Requests[0].second.Find("op_id")->AsString(), opId);
    EXPECT_EQ(granter.Granted.size(), 1u);
}

// A receive whose answer never came stays pending in the local mail record: the lobby's unread check sends
// it again and grants what the server answers, once; a receive that the server refused leaves nothing.
TEST_F(MailServiceTest, AReceiveWhoseAnswerWasLostIsFinishedByTheUnreadCheckAndARefusedOneIsDropped)
{
    RecordSync sync{server};
    MailService synced{server, granter, toasts, localization, nullptr, redDots, cosmetics, localMail, &sync};
    // A timeout tells nothing about whether the server took the receive, so the record must
    // outlive it.
    server.Answers[std::string(Endpoints::PostReceive)] =
        ScriptedServer::Response::Failure(Server::ServerErrorKind::Timeout, 0, "lost");
    EXPECT_FALSE(Finished(synced.ReceiveAsync("m1")));
    EXPECT_EQ(localMail.PendingServerReceives(), std::vector<std::string>{"m1"});

    const std::string opId = localMail.PendingServerReceiveOpId();
    Answer(Endpoints::PostReceive, R"({"changedItems":[{"item_id":"profile_frame_7","item_count":1},
        {"item_id":"exp","item_count":30}],"userMailData":[]})");
    Answer(Endpoints::PostHasUnreadMail, R"({"hasUnreadMail":false})");
    server.Requests.clear();
    Finished(synced.HasUnreadMailAsync());
    // The pending receive goes first and the unread question second, so the server's answer about
    // unread mail already reflects the finished receive.
    ASSERT_EQ(server.Endpoints(), (std::vector<std::string>{std::string(Endpoints::PostReceive),
                                                            std::string(Endpoints::PostHasUnreadMail)}));
    EXPECT_EQ(server.Requests[0].second.Find("mail_uuid")->AsString(), "m1");
    EXPECT_EQ(server.Requests[0].second.Find("op_id")->AsString(), opId) << "under the id it went out with";
    EXPECT_EQ(cosmetics.Granted, (std::vector<std::pair<bool, std::int32_t>>{{true, 7}}));
    ASSERT_EQ(granter.Granted.size(), 1u);
    // The lowercase item id \"exp\" gives experience, as \"Exp\" does in the other tests.
    EXPECT_EQ(granter.Granted[0].at(StageRewardType::Experience), 30);
    EXPECT_TRUE(localMail.PendingServerReceives().empty());
    server.Requests.clear();
    Finished(synced.HasUnreadMailAsync());
    EXPECT_EQ(server.Endpoints(), std::vector<std::string>{std::string(Endpoints::PostHasUnreadMail)}) << "once";

    // The number passed to the failure is 200 and the refusal lies in the code 403, which is
    // enough to drop the pending record.
    auto refused = ScriptedServer::Response::Failure(Server::ServerErrorKind::Server, 200, "received already");
    refused.Code = 403;
    server.Answers[std::string(Endpoints::PostReceive)] = refused;
    EXPECT_FALSE(Finished(synced.ReceiveAsync("m2")));
    EXPECT_TRUE(localMail.PendingServerReceives().empty());
}

// Only the server's refusals of the mail drop a pending receive, with nothing granted: a handler's 500, a
// 400 or a lost answer keep it for the next try. A receive kept by an older version, without an id, went to
// a server that put the mail's currencies into the stored wallet itself: refused as received already, or
// answered with its items, it is granted the rest of them.
TEST_F(MailServiceTest, OnlyTheServersRefusalsDropAPendingReceiveAndAnOlderOneIsGrantedWithoutTheWallet)
{
    RecordSync sync{server};
    MailService synced{server, granter, toasts, localization, nullptr, redDots, cosmetics, localMail, &sync};
    // The rewards remembered in the pending record. They are the only source of a grant when the
    // answer is a refusal, which carries no items.
    const std::vector<Server::ServerRewardItem> items{{"profile_frame_7", 1}, {"exp", 30}, {"gem", 50}};
    Answer(Endpoints::PostHasUnreadMail, R"({"hasUnreadMail":false})");
    // Builds a refusal whose meaning lies in the code and the message, while the number passed to
    // the failure is 200 in each case.
    auto refusal = [](std::int32_t code, std::string_view message) {
        auto refused = ScriptedServer::Response::Failure(Server::ServerErrorKind::Server, 200, std::string(message));
        refused.Code = code;
        return refused;
    };
    const auto itemsAgain = ScriptedServer::Success(Engine::JsonValue::Parse(
        R"({"changedItems":[{"item_id":"profile_frame_7","item_count":1},{"item_id":"exp","item_count":30},
            {"item_id":"gem","item_count":50}],"userMailData":[]})"));
    // Older leaves the operation id empty. Kept tells whether the record must still be pending
    // after the check, and Granted whether the rewards apart from the gems must have been paid.
    struct Case
    {
        const char* Name;
        bool Older;
        ScriptedServer::Response Answer;
        bool Kept;
        bool Granted;
    };
    // The same refusal as received already has opposite results: with an id it drops the record
    // unpaid, without one it pays the frame and the experience.
    const Case cases[] = {
        {"received already", false, refusal(403, Server::MailReceivedAlreadyMessage), false, false},
        {"no such mail", false, refusal(404, "There is no such mail."), false, false},
        {"a handler failed", false, refusal(500, "The server could not handle the request."), true, false},
        {"not read", false, refusal(400, "The request cannot be read."), true, false},
        {"older, received already", true, refusal(403, Server::MailReceivedAlreadyMessage), false, true},
        {"older, answered again", true, itemsAgain, false, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.Name);
        cosmetics.Granted.clear();
        granter.Granted.clear();
        // Written straight into the record, without a receive before it, which is the only way
        // here to get one without an id. It also overwrites a record that the previous case left
        // pending.
        localMail.SetPendingServerReceives({"m1"}, items, c.Older ? "" : "op-1");
        // A record without an id is sent again to the endpoint that receives all mails, one with
        // an id to the single receive.
        const std::string endpoint(c.Older ? Endpoints::PostReceiveAll : Endpoints::PostReceive);
        server.Answers[endpoint] = c.Answer;
        server.Requests.clear();
        Finished(synced.HasUnreadMailAsync());
        // The resend has to be the first request, ahead of the unread question.
        EXPECT_EQ(server.Requests.front().first, endpoint);
        EXPECT_EQ(localMail.PendingServerReceives().empty(), !c.Kept);
        if (!c.Granted)
        {
            EXPECT_TRUE(cosmetics.Granted.empty());
            EXPECT_TRUE(granter.Granted.empty());
            continue;
        }
        EXPECT_EQ(cosmetics.Granted, (std::vector<std::pair<bool, std::int32_t>>{{true, 7}}));
        ASSERT_EQ(granter.Granted.size(), 1u);
        // The remembered 50 gems are missing on purpose: the server has already put them into the
        // stored wallet, and granting them here would pay them twice.
        EXPECT_EQ(granter.Granted[0], (RewardAmounts{{StageRewardType::Experience, 30}}));
    }
}

// A receive's grants and the drop of its pending record land in one batch, whether the receive's own answer
// pays it or a later finish does.
TEST_F(MailServiceTest, AReceivesGrantsLandWithTheDropOfItsPendingRecord)
{
    RecordSync sync{server};
    // Here the service is given the batch log too, so its writes can be grouped and the group of
    // each step read back by name.
    MailService synced{server, granter, toasts, localization, nullptr, redDots, cosmetics, localMail, &sync, &batches};
    // The granter and the cosmetics note into the same log as the record store, which makes their
    // batch numbers comparable.
    granter.Batches = &batches;
    cosmetics.Batches = &batches;
    Answer(Endpoints::PostFind, R"({"userMailData":[{"mail_uuid":"m1","reward_items":[
        {"item_id":"profile_frame_7","item_count":1},{"item_id":"exp","item_count":30},
        {"item_id":"gem","item_count":50}]}]})");
    Answer(Endpoints::PostHasUnreadMail, R"({"hasUnreadMail":false})");
    Finished(synced.GetMailListAsync(true));

    // The answer lost, then taken by the finish.
    server.Answers[std::string(Endpoints::PostReceive)] =
        ScriptedServer::Response::Failure(Server::ServerErrorKind::Timeout, 0, "lost");
    EXPECT_FALSE(Finished(synced.ReceiveAsync("m1")));
    ASSERT_FALSE(localMail.PendingServerReceives().empty());
    // The list in this answer still shows m1 without a received mark, and the second half of the
    // test receives it again.
    Answer(Endpoints::PostReceive, R"({"changedItems":[{"item_id":"profile_frame_7","item_count":1},
        {"item_id":"exp","item_count":30}],"userMailData":[{"mail_uuid":"m1"}]})");
    Finished(synced.HasUnreadMailAsync());
    EXPECT_TRUE(localMail.PendingServerReceives().empty());
    // The number must be above 0 before the equalities below can mean that the steps share a
    // batch.
    EXPECT_GT(batches.BatchOf("grant"), 0);
    EXPECT_EQ(batches.BatchOf("cosmetic"), batches.BatchOf("grant"));
    EXPECT_EQ(batches.BatchOf("LocalMailData"), batches.BatchOf("grant"))
        << "the items and the drop of the pending receive land together";

    // The receive's own answer pays it.
    Answer(Endpoints::PostReceive, R"({"updatedUserCurrencyData":{"gem":150},
        "changedItems":[{"item_id":"profile_frame_7","item_count":1},{"item_id":"exp","item_count":30}],
        "userMailData":[{"mail_uuid":"m1","received":true,"is_read":true}]})");
    // Splits the log here, so that the grants of the first half cannot satisfy the checks on the
    // second.
    const auto mark = batches.Mark();
    EXPECT_TRUE(Finished(synced.ReceiveAsync("m1")));
    EXPECT_TRUE(localMail.PendingServerReceives().empty());
    const auto grants = batches.BatchesSince(mark, "grant");
    ASSERT_FALSE(grants.empty());
    EXPECT_GT(grants.back(), 0);
    // Exactly one cosmetic grant since the mark, in the batch of the last reward grant. A second
    // one, or one in another batch, would fail the comparison.
    EXPECT_EQ(batches.BatchesSince(mark, "cosmetic"), std::vector<int>{grants.back()});
    EXPECT_EQ(batches.BatchOf("LocalMailData"), grants.back())
        << "the rewards and the drop of the pending receive land together";
}

// A local mail's received mark and its grants land in one write: a quit between them would leave the
// mail received with its rewards never given.
TEST_F(MailServiceTest, ALocalReceivesMarkLandsWithItsGrants)
{
    // No save sync is passed, as a local mail needs no server, but the batch log is.
    MailService batched{server,  granter,   toasts,    localization, nullptr,
                        redDots, cosmetics, localMail, nullptr,      &batches};
    granter.Batches = &batches;
    const auto uuid = localMail.AddMail("gift", "", {{StageRewardType::Gold, 300, 0}}, "");
    EXPECT_TRUE(Finished(batched.ReceiveAsync(uuid)));
    EXPECT_GT(batches.BatchOf("grant"), 0);
    // The received mark is a write of the local mail record, so equal numbers put the mark and the
    // rewards in one batch.
    EXPECT_EQ(batches.BatchOf("LocalMailData"), batches.BatchOf("grant"));
}

// A receive left pending by an earlier call is finished before another goes out, which would replace it.
TEST_F(MailServiceTest, AReceiveFinishesTheOnePendingBeforeItGoesOut)
{
    RecordSync sync{server};
    MailService synced{server, granter, toasts, localization, nullptr, redDots, cosmetics, localMail, &sync};
    Answer(Endpoints::PostFind, TwoServerMails);
    Finished(synced.GetMailListAsync(true));
    // Both receive endpoints lose their answers, so the pending m1 cannot be finished by either
    // way.
    server.Answers[std::string(Endpoints::PostReceive)] =
        ScriptedServer::Response::Failure(Server::ServerErrorKind::Timeout, 0, "lost");
    server.Answers[std::string(Endpoints::PostReceiveAll)] =
        ScriptedServer::Response::Failure(Server::ServerErrorKind::Timeout, 0, "lost");
    EXPECT_FALSE(Finished(synced.ReceiveAsync("m1")));

    server.Requests.clear();
    // Asking for m2 first sends m1 again. That is lost too, so m2 does not go out, the call fails,
    // and m1 keeps the one pending record.
    EXPECT_FALSE(Finished(synced.ReceiveAsync("m2")));
    ASSERT_EQ(server.Endpoints(), std::vector<std::string>{std::string(Endpoints::PostReceive)});
    EXPECT_EQ(server.Requests[0].second.Find("mail_uuid")->AsString(), "m1");
    EXPECT_EQ(localMail.PendingServerReceives(), std::vector<std::string>{"m1"});
    EXPECT_EQ(toasts.Shown.back(), "receive failed");

    Answer(Endpoints::PostReceive, R"({"changedItems":[{"item_id":"Gem","item_count":50}],"userMailData":[]})");
    server.Requests.clear();
    Finished(synced.ReceiveAsync("m2"));
    // The same scripted answer serves both calls. Once m1 is finished its record is free, and m2
    // goes out within the same call.
    ASSERT_EQ(server.Endpoints(),
              (std::vector<std::string>{std::string(Endpoints::PostReceive), std::string(Endpoints::PostReceive)}));
    EXPECT_EQ(server.Requests[0].second.Find("mail_uuid")->AsString(), "m1");
    EXPECT_EQ(server.Requests[1].second.Find("mail_uuid")->AsString(), "m2");
}

// While a receive waits for its answer, neither the unread check nor a second receive sends it again, and
// an answer that finds its record gone grants nothing: the mail is granted once, in whichever order the
// answers come.
TEST_F(MailServiceTest, AReceiveUnderWayIsNotSentAgainBeforeItsAnswer)
{
    RecordSync sync{server};
    MailService synced{server, granter, toasts, localization, nullptr, redDots, cosmetics, localMail, &sync};
    Answer(Endpoints::PostFind, R"({"userMailData":[
        {"mail_uuid":"m1","reward_items":[{"item_id":"exp","item_count":30}]},{"mail_uuid":"m2"}]})");
    Finished(synced.GetMailListAsync(true));
    // Kept as a ready response, because held calls are completed by hand and do not read the
    // scripted answers.
    const auto answered = ScriptedServer::Success(Engine::JsonValue::Parse(R"({"changedItems":[
        {"item_id":"exp","item_count":30}],"userMailData":[{"mail_uuid":"m1","received":true,
        "reward_items":[{"item_id":"exp","item_count":30}]},{"mail_uuid":"m2"}]})"));
    Answer(Endpoints::PostHasUnreadMail, R"({"hasUnreadMail":false})");
    // Calls to these endpoints stay open until the test completes them, which leaves time to start
    // others in between.
    server.Held = {std::string(Endpoints::PostReceive), std::string(Endpoints::PostReceiveAll)};
    auto receive = synced.ReceiveAsync("m1");
    ASSERT_EQ(server.HeldCalls.size(), 1u);

    // Both calls start while m1 is waiting. Their tasks are kept, not passed to Finished, because
    // they may have to wait for the first receive.
    auto unread = synced.HasUnreadMailAsync();
    auto second = synced.ReceiveAsync("m2");
    // The later calls are answered first; a call that an answer lets go out is answered in the next round.
    for (int round = 0; round < 3; ++round)
        for (std::size_t i = server.HeldCalls.size(); i-- > 0;)
            server.HeldCalls[i].TrySetResult(answered);
    // Asserted before the results are read. The rounds above visit calls that are already answered
    // again, which is why they use TrySetResult.
    ASSERT_TRUE(receive.IsCompleted() && unread.IsCompleted() && second.IsCompleted());
    EXPECT_TRUE(receive.Result());
    // The second receive is turned away and m2 is never sent, so the only receive in the log is
    // the one for m1.
    EXPECT_FALSE(second.Result());
    EXPECT_EQ(std::ranges::count(server.Endpoints(), std::string(Endpoints::PostReceive)), 1);
    ASSERT_EQ(granter.Granted.size(), 1u) << "granted once";
    EXPECT_EQ(granter.Granted[0], (RewardAmounts{{StageRewardType::Experience, 30}}));
    EXPECT_TRUE(localMail.PendingServerReceives().empty());
}

} // namespace
