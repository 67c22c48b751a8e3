/*
 * Tests the event service itself: its window, spins, guarantee, milestones, record list, expiry
 * reminder and installation. A test sets rows with SetEvent, SetSlots or SetMilestones, calls
 * StartEvent, and then often edits the saved record in place to reach a state without playing up
 * to it. Calling StartEvent again over the same data store acts as a restart, which is how waiting
 * guarantees, a change of season and unsent wins are tested. The fake random source chooses the
 * slot, while the reward granter, server, toasts, red dots, reminders and message log show what a
 * call did and in what order.
 */
#include "engine/core/EnumNames.h"
#include "engine/core/Error.h"
#include "framework/services/MainInstaller.h"
#include "game/contracts/ServiceBinder.h"
#include "game/data/messages/EventMessages.h"
#include "game/data/messages/WalletMessages.h"
#include "game/data/support/OpenOnlyBoxes.h"
#include "game/meta/luckyminion/LuckyMinionFixture.h"
#include "game/meta/luckyminion/LuckyMinionInstaller.h"
#include "game/platform/localization/LocalizationKeys.h"

#include <gtest/gtest.h>

namespace Quellmark {
namespace {

using Engine::DateTime;
using Engine::DateTimeKind;
using Engine::TimeSpan;
namespace Keys = LocalizationKeys;

std::string Toast(std::string_view key)
{
    return "[MISSING:" + std::string(key) + "]";
}

// A successful answer with one row for each nickname, in the order given. The other fields do not
// matter to these tests, which tell lists apart by length and name.
Server::UntypedServerResponse Records(std::vector<std::string> nicknames)
{
    auto list = Engine::JsonValue::MakeArray();
    for (const auto& name : nicknames)
    {
        Server::LuckyminionRecordData row;
        row.NickName = name;
        row.SelectCount = 7;
        list.AsArray().push_back(Engine::ToJson(row));
    }
    return ::Testing::ScriptedServer::Success(std::move(list));
}

template <typename T>
T Read(const Engine::JsonValue& json)
{
    T record{};
    Engine::FromJson(json, record);
    return record;
}

class LuckyMinionServiceTest : public ::testing::Test, protected ::Testing::LuckyMinionFixture
{
protected:
    // The record requests sent, as their bodies.
    std::vector<Engine::JsonValue> RecordRequests() const
    {
        // The server fake keeps requests of all endpoints in one list, so they are filtered here.
        // The bodies are copied in the order sent, which makes index 0 the earliest win.
        std::vector<Engine::JsonValue> bodies;
        for (const auto& [endpoint, body] : server.Requests)
            if (endpoint == Server::ServerEndpoints::LuckyminionRecord)
                bodies.push_back(body);
        return bodies;
    }
};

TEST_F(LuckyMinionServiceTest, WithoutAnEventRowTheEventIsClosedAndTakesItsDefaults)
{
    // The fixture otherwise supplies an event row, so it has to be taken away before the service
    // starts.
    SetEvent(std::nullopt);
    auto event = StartEvent();
    EXPECT_FALSE(event->IsEventActive());
    EXPECT_TRUE(event->IsUnlocked());
    EXPECT_EQ(event->SeasonNumber(), 0);
    EXPECT_EQ(event->SpinTicketCost(), 1);
    EXPECT_EQ(event->MultiSpinCount(), 10);
    EXPECT_EQ(event->GuaranteedThreshold(), 200);
    EXPECT_EQ(event->RecordListCount(), 10);
    EXPECT_EQ(event->RemainingTime(), TimeSpan{});
    // Without a season there is no tutorial to show, so it counts as seen.
    EXPECT_TRUE(event->HasSeenTutorialThisSeason());

    // An end before the start, or a date that does not read, is no event either.
    for (const auto& [start, end] : {std::pair{"2026-12-30", "2026-12-01"}, std::pair{"2026-12-01", "soon"}})
    {
        auto row = Event();
        row.StartUtc = start;
        row.EndUtc = end;
        SetEvent(row);
        auto other = StartEvent();
        EXPECT_FALSE(other->IsEventActive()) << start << " " << end;
    }
}

TEST_F(LuckyMinionServiceTest, TheWindowIsHalfOpenAndAnOffsetIsTakenToUtc)
{
    auto row = Event();
    // 21:00 at an offset of +09:00 is 12:00 UTC. One second before that the event still runs with
    // one second left; at 12:00:00 itself it is over, because the end does not belong to the
    // window.
    row.EndUtc = "2026-12-28T21:00:00+09:00";
    SetEvent(row);
    auto event = StartEvent();
    clock.Now = DateTime::FromParts(2026, 12, 28, 11, 59, 59, 0, DateTimeKind::Utc);
    EXPECT_TRUE(event->IsEventActive());
    EXPECT_EQ(event->RemainingTime(), TimeSpan::FromSeconds(1));
    clock.Advance(TimeSpan::FromSeconds(1));
    EXPECT_FALSE(event->IsEventActive());
    EXPECT_EQ(event->RemainingTime(), TimeSpan{});
}

TEST_F(LuckyMinionServiceTest, ASpinTakesItsTicketsAndGrantsWhatItDrewBeforeItsMessages)
{
    auto event = StartEvent();
    event->AddTickets(10);
    // Adding the tickets already published a message and planned a reminder. Both logs are emptied
    // so that what follows comes from the spin alone.
    log.Names.clear();
    reminders.Log.clear();

    auto outcome = event->TrySpin(10);
    ASSERT_TRUE(outcome);
    ASSERT_EQ(outcome->Results.size(), 10u);
    EXPECT_EQ(outcome->Results[0].SlotIndex, 1);
    EXPECT_FALSE(outcome->Results[0].IsJackpot);
    EXPECT_EQ(event->Tickets(), 0);
    // Ten draws are granted as one bundle holding their sum, 5000 gold, and not as ten grants.
    EXPECT_EQ(granter.Bundles.size(), 1u);
    EXPECT_EQ(granter.Total(StageRewardType::Gold), 5000);
    EXPECT_EQ(event->SeasonTotalSpins(), 10);
    EXPECT_EQ(event->GuaranteedProgress(), 10);
    EXPECT_EQ(Record().LifetimeTotalSpins, 10);
    // One message of each kind for the whole spin, tickets first.
    EXPECT_EQ(log.Names, (std::vector<std::string>{"LuckyMinionTicketChangedMessage", "LuckyMinionSpinMessage"}));
    // Recording starts with this call, so the ticket message sent during the spin, listed in the
    // names above, is not part of it.
    EXPECT_EQ(log.Record<LuckyMinionTicketChangedMessage>().size(), 0u);
    // No ticket left: the reminder stays cancelled.
    EXPECT_EQ(reminders.Log, (std::vector<std::string>{"cancel 730005"}));
    EXPECT_EQ(redDots.GetValue(std::string(Contracts::RedDotPaths::Lobby_LuckyMinion_SpinSingle)), 0);
}

TEST_F(LuckyMinionServiceTest, RefusedSpinsChangeNothing)
{
    auto event = StartEvent();
    event->AddTickets(5);
    struct Case
    {
        std::int32_t Count;
        std::function<void()> Arrange;
        std::vector<std::string> Toasts;
    };
    // A count of 0 or less is refused silently, as no player can ask for it from a button. 6 spins
    // against 5 tickets and a spin at the very end of the window each give their own toast.
    const Case cases[] = {
        {0, [] {}, {}},
        {-1, [] {}, {}},
        {6, [] {}, {Toast(Keys::LuckyMinionToastNoTicket)}},
        {1,
         [this] { clock.Now = DateTime::FromDate(2027, 1, 1, DateTimeKind::Utc); },
         {Toast(Keys::LuckyMinionToastEventClosed)}},
    };
    for (const auto& c : cases)
    {
        toasts.Shown.clear();
        // The clock is put back before the case arranges its state, so that a case which moves
        // time cannot affect the next one.
        clock.Now = DateTime::FromParts(2026, 12, 28, 12, 0, 0, 0, DateTimeKind::Utc);
        c.Arrange();
        EXPECT_FALSE(event->TrySpin(c.Count)) << c.Count;
        EXPECT_EQ(toasts.Shown, c.Toasts) << c.Count;
        EXPECT_EQ(event->Tickets(), 5);
        EXPECT_EQ(event->SeasonTotalSpins(), 0);
    }
}

TEST_F(LuckyMinionServiceTest, ABoardWithoutAPositiveWeightIsRefusedBeforeItsTicketsAreTaken)
{
    // Weights of 0 and -3 leave no slot that could be drawn. The spin has to notice this before it
    // takes the ticket, so all 3 remain.
    SetSlots({Slot(1, 0, StageRewardType::Gem, 10, 0), Slot(2, 1, StageRewardType::Gold, 10, -3)});
    auto event = StartEvent();
    event->AddTickets(3);
    EXPECT_FALSE(event->TrySpin(1));
    EXPECT_EQ(toasts.Shown, std::vector<std::string>{Toast(Keys::LuckyMinionToastEventClosed)});
    EXPECT_EQ(event->Tickets(), 3);
    // The negative weight is the smallest: that slot is the jackpot, though it is never drawn.
    EXPECT_EQ(event->GetJackpotSlot().Id, 2);
}

// Opens box 5 alone, one gem a box.
class GemBox final : public ::Testing::OpenOnlyBoxes
{
public:
    GemBox()
        : entries{::Testing::CurrencyEntry(1, 5, StageRewardType::Gem, 1, 0)}
    {}
    std::optional<RandomBoxConfig> TryGetBox(std::int32_t boxId) const override
    {
        if (boxId != 5)
            return std::nullopt;
        RandomBoxConfig box;
        box.Id = 5;
        return box;
    }
    // Returns a reference, so unknown boxes need a member to refer to; a temporary empty list
    // would be gone before the caller read it.
    const std::vector<RandomBoxEntryConfig>& GetEntries(std::int32_t boxId) const override
    {
        return boxId == 5 ? entries : none;
    }
    std::int32_t GetTotalWeight(std::int32_t boxId) const override { return boxId == 5 ? 1 : 0; }
    bool Open(std::int32_t boxId, std::int32_t count, std::vector<RandomBoxOpenResult>& results) override
    {
        // Emptied before the id is checked, so a refused opening leaves no results of an earlier
        // one behind.
        results.clear();
        if (boxId != 5)
            return false;
        // One result for each box opened: a slot that pays 2 boxes gives 2 results, a guarantee of
        // 3000 boxes gives 3000.
        for (std::int32_t i = 0; i < count; ++i)
            results.push_back(RandomBoxOpenResult::ForCurrency(1, StageRewardType::Gem, 1));
        return true;
    }

    std::vector<RandomBoxEntryConfig> entries;
    std::vector<RandomBoxEntryConfig> none;
};

// A box that cannot be opened refuses what would pay it before anything is spent: the spin that draws it,
// the spin whose guarantee pays it, the guarantee that waits at a start and the milestone that gives it.
TEST_F(LuckyMinionServiceTest, ABoxThatCannotBeOpenedRefusesWhatWouldPayItBeforeAnythingIsSpent)
{
    // Bound before the service starts. This fake knows box 5 alone, so 6 in the cases below is a
    // box that cannot be opened, and 0 is a slot that pays no box.
    auto boxes = std::make_shared<GemBox>();
    Tavrik::Services::MainInstaller::Bind<IRandomBoxService>(std::static_pointer_cast<IRandomBoxService>(boxes));
    const auto opened = Toast(Keys::ToastRandomBoxOpenFailed);
    struct Case
    {
        const char* Name;
        std::int32_t DrawnBox;
        std::int32_t JackpotBox;
        std::int32_t Progress;
        bool Spins;
    };
    // The second case draws a plain gold slot, yet 195 + 10 reaches the guarantee at 200, whose
    // box is unknown, so the whole spin is refused. In the third the same sum pays the guarantee
    // and leaves 205 - 200 = 5.
    const Case cases[] = {
        {"the drawn slot's box is unknown", 6, 0, 0, false},
        {"the guarantee's box is unknown", 0, 6, 195, false},
        {"both boxes open", 5, 5, 195, true},
    };
    for (const auto& c : cases)
    {
        // Each case begins with a blank record; the check covers a pass in which none is stored
        // yet.
        if (store.HasData<LuckyMinionProgressData>())
            Record() = {};
        toasts.Shown.clear();
        server.Requests.clear();
        // The slot of weight 1 is the jackpot and so the guarantee's reward; the one of weight 99
        // is what the spins draw.
        SetSlots({Slot(1, 0, StageRewardType::Gem, 3000, 1, c.JackpotBox),
                  Slot(2, 1, StageRewardType::Gold, 2, 99, c.DrawnBox)});
        auto event = StartEvent();
        // Set after the start, so that the start itself can neither pay this progress nor wipe it.
        Record().GuaranteedProgress = c.Progress;
        event->AddTickets(10);
        const auto outcome = event->TrySpin(10);
        EXPECT_EQ(outcome.has_value(), c.Spins) << c.Name;
        EXPECT_EQ(event->Tickets(), c.Spins ? 0 : 10) << c.Name;
        EXPECT_EQ(event->SeasonTotalSpins(), c.Spins ? 10 : 0) << c.Name;
        EXPECT_EQ(event->GuaranteedProgress(), c.Spins ? 5 : c.Progress) << c.Name;
        EXPECT_EQ(RecordRequests().size(), c.Spins ? 1u : 0u) << c.Name;
        EXPECT_EQ(toasts.Shown, c.Spins ? std::vector<std::string>{} : std::vector<std::string>{opened}) << c.Name;
        if (outcome)
        {
            EXPECT_EQ(outcome->Results[0].BoxResults.size(), 2u);
            EXPECT_EQ(outcome->Guaranteed.BoxResults.size(), 3000u);
        }
    }

    // A guarantee waiting at a start keeps waiting while its box cannot be opened.
    Record() = {};
    SetSlots({Slot(1, 0, StageRewardType::Gem, 1, 1, 6), Slot(2, 1, StageRewardType::Gold, 2, 99)});
    {
        // The inner block ends the first service before the second start, as a restart would. 450
        // holds two guarantees of 200; with the box unknown neither is paid and none of the
        // progress is taken.
        auto event = StartEvent();
        Record().GuaranteedProgress = 450;
    }
    EXPECT_EQ(StartEvent()->GuaranteedProgress(), 450);

    // A milestone at 0 spins is reached from the beginning, so the box is the only thing that can
    // stop its claim.
    SetMilestones(
        {{.Id = 1, .RequiredSpins = 0, .RewardType = StageRewardType::None, .RewardAmount = 1, .RandomBoxId = 6}});
    auto event = StartEvent();
    toasts.Shown.clear();
    EXPECT_FALSE(event->TryClaimProgressReward(1));
    EXPECT_FALSE(event->TryClaimAllProgressRewards());
    // The refusal must not mark the milestone as claimed. The single claim names the box as the
    // cause; claiming everything finds nothing it can pay and says so with the other toast.
    EXPECT_TRUE(event->GetProgressRewards()[0].CanClaim);
    EXPECT_EQ(toasts.Shown, (std::vector<std::string>{opened, Toast(Keys::LuckyMinionToastNotClaimable)}));
    // The locator is static and outlives this test, so the box service has to be taken out again
    // or later tests would find it.
    Tavrik::Services::MainInstaller::Clean<IRandomBoxService>();
}

TEST_F(LuckyMinionServiceTest, AJackpotAnywhereInAMultiSpinVoidsTheGuaranteeAndIsRecorded)
{
    auto event = StartEvent();
    event->AddTickets(20);
    ASSERT_TRUE(event->TrySpin(3));
    // From here on each draw lands on the jackpot slot; the three spins before it did not.
    rng.IntValue = 0;
    auto outcome = event->TrySpin(10);
    ASSERT_TRUE(outcome);
    EXPECT_TRUE(outcome->Results[0].IsJackpot);
    EXPECT_FALSE(outcome->Guaranteed.Granted);
    // The progress built up by the three earlier spins is dropped as well, not just that of this
    // spin.
    EXPECT_EQ(event->GuaranteedProgress(), 0);
    EXPECT_EQ(log.Record<LuckyMinionSpinMessage>().size(), 0u);
    // Every draw is the jackpot here: the first counts the three spins before it and itself.
    const auto records = RecordRequests();
    ASSERT_EQ(records.size(), 10u);
    const auto first = Read<Server::LuckyminionRecordRequest>(records[0]);
    EXPECT_EQ(first.SelectCount, 4);
    EXPECT_EQ(first.SeasonNumber, 1);
    ASSERT_TRUE(first.RewardItem);
    EXPECT_EQ(first.RewardItem->ItemId, "Gem");
    EXPECT_EQ(first.RewardItem->ItemCount, 3000);
    // A jackpot starts the count anew, so the second draw is the first spin since the last
    // jackpot.
    EXPECT_EQ(Read<Server::LuckyminionRecordRequest>(records[1]).SelectCount, 1);
}

TEST_F(LuckyMinionServiceTest, TheSpinThatReachesTheThresholdPaysTheGuaranteeOnceAndKeepsTheSurplus)
{
    auto event = StartEvent();
    // 195 + 10 = 205 reaches 200 once: one reward is paid and 5 is carried over, leaving 195 to
    // the next. The values are set after the start so that it does not touch them.
    Record().GuaranteedProgress = 195;
    Record().SpinsSinceLastJackpot = 40;
    event->AddTickets(10);
    auto outcome = event->TrySpin(10);
    ASSERT_TRUE(outcome);
    EXPECT_TRUE(outcome->Guaranteed.Granted);
    EXPECT_EQ(outcome->Guaranteed.RewardType, StageRewardType::Gem);
    EXPECT_EQ(outcome->Guaranteed.Amount, 3000);
    EXPECT_EQ(granter.Total(StageRewardType::Gem), 3000);
    EXPECT_EQ(event->GuaranteedProgress(), 5);
    EXPECT_EQ(event->RemainingSpinsForGuaranteed(), 195);
    // The guarantee leaves the jackpot count alone.
    EXPECT_EQ(Record().SpinsSinceLastJackpot, 50);
    const auto records = RecordRequests();
    ASSERT_EQ(records.size(), 1u);
    // A win by guarantee is recorded with the threshold of 200, not with the 50 spins since the
    // last jackpot.
    EXPECT_EQ(Read<Server::LuckyminionRecordRequest>(records[0]).SelectCount, 200);
}

TEST_F(LuckyMinionServiceTest, AStartPaysEveryGuaranteeThatWaitsAndWipesALastSeason)
{
    {
        // This first start ties the record to season 1, so that the next start takes it as the
        // running season and pays it instead of wiping it.
        auto event = StartEvent();
        auto& record = Record();
        record.Tickets = 9;
        record.SeasonTotalSpins = 120;
        record.GuaranteedProgress = 450;
        record.ClaimedProgressRewardIds = {1};
        record.QuestProgress = {{.QuestId = 5, .Progress = 2, .Claimed = false}};
        record.Purchases = {{.PackageId = 1, .DailyCount = 1, .SeasonCount = 1}};
        record.DailyResetDateUtc = "2026-12-28";
        record.ShopDailyResetDateUtc = "2026-12-28";
        record.LifetimeTotalSpins = 500;
        record.TutorialSeenSeason = 1;
        store.SaveData<LuckyMinionProgressData>();
    }
    auto event = StartEvent();
    // 450 is 2 x 200 + 50: two guarantees of 3000 gems are paid, each with a record of its own,
    // and 50 stays.
    EXPECT_EQ(event->GuaranteedProgress(), 50);
    EXPECT_EQ(granter.Total(StageRewardType::Gem), 6000);
    EXPECT_EQ(RecordRequests().size(), 2u);

    auto row = Event();
    row.SeasonNumber = 2;
    SetEvent(row);
    auto next = StartEvent();
    // What belongs to a season is wiped, the lifetime total is kept. Of the two day marks the
    // quests' is cleared and the shop's stays.
    const auto& record = Record();
    EXPECT_EQ(record.SeasonNumber, 2);
    EXPECT_EQ(record.Tickets, 0);
    EXPECT_EQ(record.SeasonTotalSpins, 0);
    EXPECT_EQ(record.GuaranteedProgress, 0);
    EXPECT_TRUE(record.ClaimedProgressRewardIds.empty());
    EXPECT_TRUE(record.QuestProgress.empty());
    EXPECT_TRUE(record.Purchases.empty());
    EXPECT_EQ(record.DailyResetDateUtc, "");
    EXPECT_EQ(record.ShopDailyResetDateUtc, "2026-12-28");
    EXPECT_EQ(record.LifetimeTotalSpins, 500);
    // The record stores the season in which the tutorial was seen. 1 does not match season 2, so
    // it is due again without being reset.
    EXPECT_FALSE(next->HasSeenTutorialThisSeason());
    next->MarkTutorialSeen();
    EXPECT_TRUE(next->HasSeenTutorialThisSeason());
}

TEST_F(LuckyMinionServiceTest, MilestonesAreClaimedOnceTheSeasonsSpinsReachThem)
{
    // Given as 3, 1, 2 and listed as 1, 2, 3. With 20 spins the goals 10 and 20 are reached and 30
    // is not.
    SetMilestones({{.Id = 3, .RequiredSpins = 30, .RewardType = StageRewardType::Gem, .RewardAmount = 100},
                   {.Id = 1, .RequiredSpins = 10, .RewardType = StageRewardType::Gold, .RewardAmount = 1000},
                   {.Id = 2, .RequiredSpins = 20, .RewardType = StageRewardType::Gold, .RewardAmount = 2000}});
    auto event = StartEvent();
    Record().SeasonTotalSpins = 20;
    const auto snapshots = event->GetProgressRewards();
    ASSERT_EQ(snapshots.size(), 3u);
    EXPECT_EQ(snapshots[0].Config.Id, 1);
    EXPECT_TRUE(snapshots[1].CanClaim);
    EXPECT_FALSE(snapshots[2].CanClaim);

    EXPECT_FALSE(event->TryClaimProgressReward(3));
    // Milestone 2 can be taken while 1 still waits; unlike quest steps they do not depend on each
    // other. The two refusals around this claim account for the two toasts.
    ASSERT_TRUE(event->TryClaimProgressReward(2));
    EXPECT_FALSE(event->TryClaimProgressReward(2));
    EXPECT_EQ(toasts.Shown.size(), 2u);

    auto all = event->TryClaimAllProgressRewards();
    ASSERT_TRUE(all);
    // Milestone 2 was paid before, so claiming the rest grants only the 1000 of milestone 1 and
    // brings the gold to 3000.
    EXPECT_EQ(all->Granted.at(StageRewardType::Gold), 1000);
    EXPECT_EQ(granter.Total(StageRewardType::Gold), 3000);
    EXPECT_FALSE(event->TryClaimAllProgressRewards());
    // A milestone reached stays claimable once the window has closed.
    Record().SeasonTotalSpins = 30;
    // A month after the end, when spins are refused. Milestones do not look at the window, only at
    // the spins of the season.
    clock.Now = DateTime::FromDate(2027, 2, 1, DateTimeKind::Utc);
    EXPECT_TRUE(event->TryClaimProgressReward(3));
}

TEST_F(LuckyMinionServiceTest, TheRecordListReplacesTheCacheOnlyWhenTheServerAnswers)
{
    auto event = StartEvent();
    server.Answers[std::string(Server::ServerEndpoints::LuckyminionGetRank)] = Records({"Ari", "Bo"});
    auto list = event->GetRecordListAsync({}, true);
    ASSERT_TRUE(list.IsCompleted());
    EXPECT_EQ(list.Result().size(), 2u);
    EXPECT_EQ(event->CachedRecords()[1].NickName, "Bo");
    EXPECT_EQ(log.Names.back(), "LuckyMinionRecordsUpdatedMessage (safe)");
    const auto request = Read<Server::LuckyminionGetRankRequest>(server.Requests.back().second);
    EXPECT_EQ(request.SeasonNumber, 1);
    EXPECT_EQ(request.Count, 10);

    // The server now has no list to give. Both calls return the two cached rows; the flag decides
    // whether the player is told, so the quiet call adds no toast and the other adds one.
    server.Answers.clear();
    EXPECT_EQ(event->GetRecordListAsync({}, false).Result().size(), 2u);
    EXPECT_TRUE(toasts.Shown.empty());
    EXPECT_EQ(event->GetRecordListAsync({}, true).Result().size(), 2u);
    EXPECT_EQ(toasts.Shown, std::vector<std::string>{Toast(Keys::LuckyMinionToastRecordFailed)});

    // A jackpot's record answers the whole list too.
    server.Answers[std::string(Server::ServerEndpoints::LuckyminionRecord)] = Records({"Cy"});
    // The draw is made a jackpot because only a win sends a record. Its answer, a list of one,
    // takes the place of the two cached rows.
    rng.IntValue = 0;
    event->AddTickets(1);
    ASSERT_TRUE(event->TrySpin(1));
    EXPECT_EQ(event->CachedRecords().size(), 1u);
}

TEST_F(LuckyMinionServiceTest, TicketsPlanTheExpiryReminderADayBeforeTheEnd)
{
    auto event = StartEvent();
    reminders.Log.clear();
    // Adding nothing must not touch the reminder, not even to plan the same one again.
    event->AddTickets(0);
    EXPECT_TRUE(reminders.Log.empty());
    event->AddTickets(2);
    // The earlier reminder is cancelled before the new one is set, so repeated additions leave one
    // and not several.
    EXPECT_EQ(reminders.Log, (std::vector<std::string>{"cancel 730005", "schedule 730005"}));
    EXPECT_EQ(reminders.Times.back(), DateTime::FromDate(2026, 12, 31, DateTimeKind::Utc));
    EXPECT_EQ(redDots.GetValue(std::string(Contracts::RedDotPaths::Lobby_LuckyMinion_SpinSingle)), 1);
    // Two tickets pay for a single spin but not for the multi spin, so only the first dot is lit.
    EXPECT_EQ(redDots.GetValue(std::string(Contracts::RedDotPaths::Lobby_LuckyMinion_SpinMulti)), 0);
}

TEST_F(LuckyMinionServiceTest, TheSkipChoiceIsKeptInTheDevicePreferences)
{
    auto event = StartEvent();
    EXPECT_FALSE(event->IsSkipAnimationEnabled());
    event->SetSkipAnimationEnabled(true);
    EXPECT_EQ(preferences.GetInt("LuckyMinion_SkipAnimation"), 1);
    EXPECT_TRUE(event->IsSkipAnimationEnabled());
    event->SetSkipAnimationEnabled(false);
    EXPECT_FALSE(event->IsSkipAnimationEnabled());
}

TEST_F(LuckyMinionServiceTest, TheUnlockLevelGatesTheEventUntilThePlayerReachesIt)
{
    auto row = Event();
    row.UnlockPlayerLevel = 5;
    SetEvent(row);
    auto event = StartEvent();
    EXPECT_EQ(event->UnlockPlayerLevel(), 5);
    EXPECT_FALSE(event->IsUnlocked());
    // The level is read when asked, so reaching 5 opens the event without a restart.
    profile.Level().SetValue(5);
    EXPECT_TRUE(event->IsUnlocked());
}

// Held by the test, lent to the locator.
template <typename T, typename U>
void Lend(U& held)
{
    // The shared pointer shares ownership with an empty one, so it points at the object but never
    // deletes it. The held object must therefore outlive the binding.
    Tavrik::Services::MainInstaller::Bind<T>(std::shared_ptr<T>(std::shared_ptr<T>(), &held));
}

// A win whose answer never came may not have reached the server: it stays pending and goes again under its
// id at the next start, as after any failure but the server's refusal to keep it (a 400); a handler's 500,
// an answer that did not read or a failed HTTP exchange may each have followed a win that it kept.
TEST_F(LuckyMinionServiceTest, AWinStaysPendingUntilTheServerKeepsOrRefusesIt)
{
    const struct
    {
        // No value stands for a successful answer; the code tells the two server failures apart.
        std::optional<Server::ServerErrorKind> failure;
        std::int32_t code;
        bool stays;
    } cases[] = {
        {Server::ServerErrorKind::Network, 0, true},
        {Server::ServerErrorKind::Timeout, 0, true},
        {Server::ServerErrorKind::Http, 0, true},
        {Server::ServerErrorKind::Parse, 0, true},
        {Server::ServerErrorKind::Server, 500, true},
        {Server::ServerErrorKind::Server, 400, false},
        {std::nullopt, 0, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE((c.failure ? Engine::EnumToString(*c.failure) : std::string("success")) + " " +
                     std::to_string(c.code));
        auto event = StartEvent();
        // The start may have sent requests of its own. They are dropped so that the single request
        // expected below is the one of this win.
        server.Requests.clear();
        auto failed =
            Server::UntypedServerResponse::Failure(c.failure.value_or(Server::ServerErrorKind::None), 0, "no answer");
        failed.Code = c.code;
        server.Answers[std::string(Server::ServerEndpoints::LuckyminionRecord)] = c.failure ? failed : Records({"Cy"});
        rng.IntValue = 0;
        event->AddTickets(1);
        ASSERT_TRUE(event->TrySpin(1));
        ASSERT_EQ(RecordRequests().size(), 1u);
        ASSERT_EQ(Record().PendingRecords.size(), c.stays ? 1u : 0u);
        if (!c.stays)
            continue;
        // Taken before the restart for comparison. Sending again under the same id is what lets a
        // win that did arrive be recognised as the same one.
        const auto id = Read<Server::LuckyminionRecordRequest>(RecordRequests()[0]).RecordId;
        server.Answers[std::string(Server::ServerEndpoints::LuckyminionRecord)] = Records({"Cy"});
        auto restarted = StartEvent();
        // The request of the win and its repetition at the start. The server accepts it this time,
        // which empties the list and leaves the next case a clean record.
        ASSERT_EQ(RecordRequests().size(), 2u);
        EXPECT_EQ(Read<Server::LuckyminionRecordRequest>(RecordRequests()[1]).RecordId, id);
        EXPECT_TRUE(Record().PendingRecords.empty());
    }
}

TEST_F(LuckyMinionServiceTest, TheInstallFailsByTheNameOfACollaboratorThatIsNotBound)
{
    using Tavrik::Services::MainInstaller;
    // The collaborators lent from here on do not include the red-dot service, whose absence the
    // installer has to report.
    Lend<Tavrik::Services::IDataService>(store);
    Lend<Quellmark::IRewardGranter>(granter);
    Lend<Tavrik::Services::ITimeService>(clock);
    Lend<Tavrik::Services::IRngService>(rng);
    Lend<Quellmark::Contracts::IToastService>(toasts);
    Lend<Quellmark::ILocalizationService>(localization);
    Quellmark::Contracts::ServiceLifetimes lifetimes;
    Quellmark::Contracts::ServiceBinder binder(lifetimes, {});
    const std::shared_ptr<Tavrik::DataExtensions::IConfigsProvider> lent(
        std::shared_ptr<Tavrik::DataExtensions::IConfigsProvider>(), &configs);
    try
    {
        Quellmark::LuckyMinionInstaller::Install(
            {.Binder = binder, .Configs = lent, .Server = server, .Preferences = &preferences});
        // Reached only if nothing was thrown; without it an install that went through would pass
        // the test.
        ADD_FAILURE() << "the event was installed without its red-dot tree";
    }
    catch (const Engine::ArgumentNullError& error)
    {
        EXPECT_EQ(error.ParameterName(), "redDotService");
    }
    // The locator is static while the lent fakes end with the test. Unbinding them here keeps
    // later tests from following pointers to objects that are gone.
    MainInstaller::Clean();
}

} // namespace
} // namespace Quellmark
