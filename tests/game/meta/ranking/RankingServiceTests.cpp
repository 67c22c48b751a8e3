/*
 * Checks a ranking service against a scripted server: loading a board, loading the season dates
 * and submitting a record. Tests put JSON answers or exceptions on the server by endpoint, call
 * the service, and unwrap the task with Finished. They then look at what the service cached, the
 * request body it sent, the toasts it showed and the reminders it cancelled or scheduled. The
 * small fakes return fixed values that can be recognised again in the submitted body.
 */
#include "game/meta/ranking/RankingService.h"
#include "game/platform/localization/LocalizationKeys.h"

#include "engine/async/Task.h"
#include "engine/core/Error.h"
#include "game/contracts/IProfileCosmeticService.h"
#include "game/contracts/ISkinEquipService.h"
#include "game/meta/support/MetaFakes.h"
#include "game/platform/FakeLocalization.h"
#include "game/platform/notifications/ILocalNotificationGateway.h"
#include "game/server/ScriptedServer.h"
#include "support/CollectionFakes.h"

#include <gtest/gtest.h>

#include <regex>
#include <set>
#include <stdexcept>

namespace {

using namespace Quellmark;
using Data::Skins::SkinSlotType;
using Testing::ScriptedServer;

// Log keeps the order of cancels and schedules, which the reminder tests compare exactly. Pending
// is a history of scheduled entries: Cancel does not remove from it, so it must not be read as
// what is still due.
class RecordingNotifications final : public ILocalNotificationGateway
{
public:
    struct Scheduled
    {
        std::int32_t Id;
        std::string Title;
        Engine::DateTime When;
    };

    void RequestAuthorizationIfNeeded() override {}
    void Schedule(std::int32_t id, std::string_view title, std::string_view, Engine::DateTime when) override
    {
        Log.push_back("schedule " + std::to_string(id));
        Pending.push_back({id, std::string(title), when});
    }
    void Cancel(std::int32_t id) override { Log.push_back("cancel " + std::to_string(id)); }
    void Dismiss(std::int32_t) override {}

    std::vector<std::string> Log;
    std::vector<Scheduled> Pending;
};

// The icon id 4 and the frame id 9 differ, so swapping them in the submitted record would show.
// The other members are neutral answers.
class Cosmetics final : public Contracts::IProfileCosmeticService
{
public:
    const std::vector<ProfileIconConfig>& GetIcons() const override { return _icons; }
    const std::vector<ProfileFrameConfig>& GetFrames() const override { return _frames; }
    bool IsOwned(bool, std::int32_t) const override { return true; }
    std::int32_t EquippedIconId() const override { return 4; }
    std::int32_t EquippedFrameId() const override { return 9; }
    std::optional<ProfileIconConfig> TryGetEquippedIcon() const override { return std::nullopt; }
    std::optional<ProfileFrameConfig> TryGetEquippedFrame() const override { return std::nullopt; }
    bool Equip(bool, std::int32_t) override { return false; }
    bool GrantOwnership(bool, std::int32_t) override { return false; }
    bool GrantFrameEffect(std::int32_t, Engine::DateTime) override { return false; }
    std::optional<Engine::DateTime> TryGetFrameEffectExpiry(std::int32_t) const override { return std::nullopt; }
    void SweepExpiredFrameEffects() override {}
    void MarkViewed(bool, std::int32_t) override {}

private:
    std::vector<ProfileIconConfig> _icons;
    std::vector<ProfileFrameConfig> _frames;
};

// Body gives 2001 and any other slot 3001, so the weapon and body fields of a record cannot be
// confused unnoticed.
class Skins final : public Contracts::ISkinEquipService
{
public:
    bool IsOwned(std::int32_t) const override { return true; }
    bool Grant(std::int32_t) override { return false; }
    bool Revoke(std::int32_t) override { return false; }
    std::int32_t GetEquipped(SkinSlotType slot) const override { return slot == SkinSlotType::Body ? 2001 : 3001; }
    bool IsEquipped(std::int32_t) const override { return false; }
    bool Equip(SkinSlotType, std::int32_t) override { return false; }
    void Unequip(SkinSlotType) override {}
    std::optional<std::int32_t> TryRankUp(std::int32_t) override { return std::nullopt; }
    bool IsNewUnseen(std::int32_t) const override { return false; }
    void MarkViewed(std::int32_t) override {}
};

// The total level of 57 is the number a submitted record is expected to carry as "atk".
class Skills final : public Testing::NeutralSkillCollection
{
public:
    std::int32_t GetTotalSkillLevel() const override { return 57; }
};

Engine::JsonValue Json(std::string_view text)
{
    return Engine::JsonValue::Parse(text);
}

// Nothing here runs a loop, so the task must already be complete when it is passed in; this holds
// because the scripted server answers during the call. A cancelled task is checked through
// IsCancelled instead.
template <typename T>
T Finished(Engine::Task<T> task)
{
    EXPECT_TRUE(task.IsCompleted());
    return task.Result();
}

class RankingServiceTest : public ::testing::Test
{
protected:
    RankingServiceTest()
    {
        _localization.Texts[LocalizationKeys::RankingLoadFailToast] = "load failed";
        _localization.Texts[LocalizationKeys::RankingSeasonDeadline7dTitle] = "a week left";
        _localization.Texts[LocalizationKeys::RankingSeasonDeadline1dTitle] = "a day left";
    }

    void Answer(std::string_view endpoint, std::string_view data)
    {
        _server.Answers[std::string(endpoint)] = ScriptedServer::Success(Json(data));
    }

    // The end is written as ISO text and parsed again by the service, so these tests cover that
    // round trip as well. The start matters to few tests and has a default.
    void AnswerSeason(const Engine::DateTime& end, std::string start = "2026-12-01T00:00:00Z")
    {
        Answer(Server::ServerEndpoints::GetStageRankingSeasonMeta,
               R"({"seasonStartAt":")" + start + R"(","seasonEndAt":")" + end.ToIsoString() + R"("})");
    }

    // The service gets raw pointers to the members above it, so it has to stay last: it is then
    // constructed after them and destroyed before them.
    ScriptedServer _server;
    Testing::RecordingToasts _toasts;
    Testing::FakeLocalization _localization;
    RecordingNotifications _notifications;
    Cosmetics _cosmetics;
    Skins _skins;
    Skills _skills;
    RankingService _ranking{&_server, &_toasts, &_localization, &_notifications, &_cosmetics, &_skins, &_skills};
};

TEST_F(RankingServiceTest, ABoardReplacesTheLastOneAndAFailedLoadKeepsItWithOneToast)
{
    Answer(Server::ServerEndpoints::GetStageRanking,
           R"({"rankingData":[{"nick_name":"Ann","score":12},{"nick_name":"Bob","score":9}],
               "myRanking":2,"myRankingInfo":{"nick_name":"Bob","score":9}})");
    EXPECT_TRUE(Finished(_ranking.LoadRankingAsync(RankType::Total, 3)));
    ASSERT_EQ(_ranking.CachedRanking().size(), 2u);
    EXPECT_EQ(*_ranking.MyRanking(), 2);
    EXPECT_EQ(_ranking.MyRankingInfo()->NickName, "Bob");
    EXPECT_EQ(_server.Requests.back().second.Find("rankType")->AsString(), "TOTAL");
    EXPECT_EQ(_server.Requests.back().second.Find("stageId")->AsInt64(), 3);

    // Without a scripted answer the request fails, which stands for a load that the server
    // refuses.
    _server.Answers.clear();
    EXPECT_FALSE(Finished(_ranking.LoadRankingAsync(RankType::Best, 5)));
    EXPECT_EQ(_toasts.Shown, (std::vector<std::string>{"load failed"}));
    EXPECT_EQ(_ranking.CachedRanking().size(), 2u) << "the rows before stay";
    EXPECT_EQ(_ranking.CurrentRankType(), RankType::Best) << "the request's values are taken at once";
    EXPECT_EQ(_ranking.CurrentStageId(), 5);

    // This load succeeds although the rows are absent and the own rank is null, so unlike the
    // failed one it must clear the board, the rank and the own row.
    Answer(Server::ServerEndpoints::GetStageRanking, R"({"myRanking":null})");
    EXPECT_TRUE(Finished(_ranking.LoadRankingAsync(RankType::Season, 1)));
    EXPECT_TRUE(_ranking.CachedRanking().empty()) << "no rows is an empty board";
    EXPECT_FALSE(_ranking.MyRanking());
    EXPECT_FALSE(_ranking.MyRankingInfo());
}

TEST_F(RankingServiceTest, TheRemindersFollowTheSeasonEndAndOnesInThePastAreOnlyCancelled)
{
    const auto now = Engine::DateTime::UtcNow();
    // With the end three days away, the reminder seven days before it would lie four days in the
    // past, so 730003 is cancelled and not scheduled. The one a day before the end is still two
    // days ahead, hence the 48 hours below.
    AnswerSeason(now.AddDays(3));
    EXPECT_TRUE(Finished(_ranking.LoadSeasonMetaAsync()));
    EXPECT_EQ(_notifications.Log, (std::vector<std::string>{"cancel 730003", "cancel 730004", "schedule 730004"}));
    ASSERT_EQ(_notifications.Pending.size(), 1u);
    EXPECT_EQ(_notifications.Pending[0].Title, "a day left");
    // The service may read the time itself a little later than the test did, so the difference is
    // compared with a tolerance of 0.1 hours, or six minutes.
    EXPECT_NEAR((_notifications.Pending[0].When - now).TotalHours(), 48.0, 0.1);
    EXPECT_EQ(_ranking.SeasonStartUtc()->ToIsoString(), "2026-12-01T00:00:00.0000000Z");

    _notifications.Log.clear();
    // The season ended yesterday, so both reminder times have passed. Both ids are still
    // cancelled, which drops reminders left from an earlier season end.
    AnswerSeason(now.AddDays(-1));
    EXPECT_TRUE(Finished(_ranking.LoadSeasonMetaAsync()));
    EXPECT_EQ(_notifications.Log, (std::vector<std::string>{"cancel 730003", "cancel 730004"}));
}

TEST_F(RankingServiceTest, AnUnreadableSeasonEndKeepsTheEndAndTheReminders)
{
    // Twenty days leave room for both reminders, so there is something to lose when the unreadable
    // answer arrives.
    const auto end = Engine::DateTime::UtcNow().AddDays(20);
    AnswerSeason(end);
    ASSERT_TRUE(Finished(_ranking.LoadSeasonMetaAsync()));
    _notifications.Log.clear();

    // The two dates are handled separately: the start is readable and replaces the old one, while
    // "soon" is not a time, so the old end stays. The load as a whole still counts as a success.
    Answer(Server::ServerEndpoints::GetStageRankingSeasonMeta,
           R"({"seasonStartAt":"2027-01-01T00:00:00","seasonEndAt":"soon"})");
    EXPECT_TRUE(Finished(_ranking.LoadSeasonMetaAsync()));
    EXPECT_TRUE(_notifications.Log.empty());
    // Comparing ticks also shows that the end passed through its ISO text without losing
    // precision.
    EXPECT_EQ(_ranking.SeasonEndUtc()->Ticks(), end.Ticks());
    EXPECT_EQ(_ranking.SeasonStartUtc()->Kind(), Engine::DateTimeKind::Utc) << "a time without a zone is UTC";
    EXPECT_EQ(_ranking.SeasonStartUtc()->Month(), 1);

    _server.Answers.clear();
    EXPECT_FALSE(Finished(_ranking.LoadSeasonMetaAsync()));
    EXPECT_TRUE(_toasts.Shown.empty()) << "a season that does not load is silent";
}

TEST_F(RankingServiceTest, ARecordCarriesTheLooksAndAFreshRunIdAndNoneIsSentBelowStageOne)
{
    // Stage 0 is turned away before anything is sent, so the request list stays empty and no
    // answer needs scripting.
    EXPECT_FALSE(Finished(_ranking.SubmitMyRecordAsync(0, 30)));
    EXPECT_TRUE(_server.Requests.empty());

    Answer(Server::ServerEndpoints::StageClear, "{}");
    std::set<std::string> runIds;
    for (int i = 0; i < 2; ++i)
    {
        EXPECT_TRUE(Finished(_ranking.SubmitMyRecordAsync(1, 30)));
        // The reference points into the newest request, so it is taken anew in each round and not
        // kept across the next submit.
        const auto& body = _server.Requests.back().second;
        EXPECT_EQ(body.Find("profile_border")->AsInt64(), 9);
        EXPECT_EQ(body.Find("profile_icon")->AsInt64(), 4);
        EXPECT_EQ(body.Find("stage_id")->AsInt64(), 1);
        EXPECT_EQ(body.Find("equip_weapon")->AsInt64(), 3001);
        EXPECT_EQ(body.Find("equip_body")->AsInt64(), 2001);
        EXPECT_EQ(body.Find("atk")->AsInt64(), 57);
        EXPECT_EQ(body.Find("applied_pass_type")->AsInt64(), 0);
        EXPECT_EQ(body.Find("units_info")->Size(), 0u);
        EXPECT_EQ(body.Find("wave_reached")->AsInt64(), 30);
        const std::string runId = body.Find("run_id")->AsString();
        // The id is 32 lowercase hex digits without dashes. The set then has to hold two entries,
        // as a repeated id would leave it with one.
        EXPECT_TRUE(std::regex_match(runId, std::regex("[0-9a-f]{32}"))) << runId;
        runIds.insert(runId);
    }
    EXPECT_EQ(runIds.size(), 2u);

    _server.Answers.clear();
    EXPECT_FALSE(Finished(_ranking.SubmitMyRecordAsync(1, 30)));
}

TEST_F(RankingServiceTest, ACancelledLoadEndsCancelledAndChangesNothing)
{
    // The token is cancelled before the call, so the load must end as cancelled, not as a failure,
    // and show no toast.
    Engine::CancellationSource source;
    source.Cancel();
    auto load = _ranking.LoadRankingAsync(RankType::Season, 1, source.Token());
    EXPECT_TRUE(load.IsCancelled());
    EXPECT_TRUE(_toasts.Shown.empty());
}

TEST_F(RankingServiceTest, ACallThatRaisesFailsLikeARefusedOneAndARaisedCancellationStillCancels)
{
    // A first successful load fills the cache, so there is a row that the failed load could
    // wrongly remove.
    Answer(Server::ServerEndpoints::GetStageRanking, R"({"rankingData":[{"nick_name":"Ann","score":12}]})");
    EXPECT_TRUE(Finished(_ranking.LoadRankingAsync(RankType::Total, 3)));
    // The ranking endpoint still has its answer from above; the exception wins over it, so that
    // answer need not be removed.
    for (auto endpoint : {Server::ServerEndpoints::GetStageRanking, Server::ServerEndpoints::GetStageRankingSeasonMeta,
                          Server::ServerEndpoints::StageClear})
        _server.ThrownOnCall[std::string(endpoint)] = std::make_exception_ptr(std::runtime_error("connection reset"));

    EXPECT_FALSE(Finished(_ranking.LoadRankingAsync(RankType::Total, 3)));
    EXPECT_EQ(_toasts.Shown, (std::vector<std::string>{"load failed"}));
    EXPECT_EQ(_ranking.CachedRanking().size(), 1u) << "the rows before stay";
    EXPECT_FALSE(Finished(_ranking.LoadSeasonMetaAsync()));
    EXPECT_FALSE(Finished(_ranking.SubmitMyRecordAsync(1, 30)));
    EXPECT_EQ(_toasts.Shown.size(), 1u) << "the season and the record fail silently";

    // Replaces the runtime error for this endpoint. A cancellation raised inside the call has to
    // come out as a cancelled task, where other exceptions become a plain false.
    _server.ThrownOnCall[std::string(Server::ServerEndpoints::StageClear)] =
        std::make_exception_ptr(Engine::CancelledError());
    EXPECT_TRUE(_ranking.SubmitMyRecordAsync(1, 30).IsCancelled());
}

TEST(RankingServiceConstruction, AMissingCollaboratorIsNamed)
{
    ScriptedServer server;
    try
    {
        // Every argument after the server is null, and the error must name the toast service, the
        // first of them in parameter order. FAIL is reached when the constructor accepts them.
        RankingService ranking(&server, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
        FAIL();
    }
    catch (const Engine::ArgumentNullError& error)
    {
        EXPECT_EQ(error.ParameterName(), "toastService");
    }
}

} // namespace
