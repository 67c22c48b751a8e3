/*
 * Runs the bounty service against a real enemy spawner, message broker and in-memory preferences,
 * and follows bounties from unlock through summon to payout. The service learns of deaths through
 * the broker, so the tests publish the death message themselves and then read the session's
 * resources, the saved progress and the messages the service sent. Relics, the tutorial guard and
 * the tutorial's placeholders are small stubs whose answers a test sets. A session has to be
 * started before summons and cooldowns are exercised, and its start flag decides whether the first
 * summon is ready at once. The last test builds the service on its own for each table of rows.
 */
#include "engine/device/Preferences.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "framework/services/DataService.h"
#include "game/battle/bounty/BountyService.h"
#include "game/battle/enemies/EnemyBattleFixture.h"
#include "game/battle/units/UnitBoardFixture.h"
#include "game/contracts/ITutorialGuardService.h"
#include "game/contracts/tutorial/ITutorialTargetRegistry.h"
#include "game/contracts/tutorial/ITutorialWorldFollowService.h"
#include "game/data/contracts/DataServiceExtensions.h"
#include "game/data/messages/BattleMessages.h"
#include "game/data/messages/SkillMessages.h"
#include "game/data/records/ProgressRecords.h"
#include "game/data/support/BattleRelics.h"
#include "game/platform/localization/LocalizationKeys.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace Quellmark {
namespace {

// The relic effects a test sets, by effect id.
class SetRelics final : public ::Testing::BattleRelics
{
public:
    float GetDamageMultiplier(ElementType) const override { return 1; }
    float GetEffectValue(std::int32_t effectId) const override
    {
        // An effect that was not set reads as 0, so a test that sets no relics sees the plain
        // rewards and cooldown.
        const auto found = Effects.find(effectId);
        return found != Effects.end() ? found->second : 0.0f;
    }
    std::int32_t GetEffectCap(std::int32_t) const override { return 0; }

    std::map<std::int32_t, float> Effects;
};

// The tutorial's placeholders as the follow service keeps them: an attach registers a target that
// stands until its detach.
class PlaceholderBoard final : public Contracts::ITutorialWorldFollowService, public Contracts::ITutorialTargetRegistry
{
public:
    // Attaching also counts as registering: TryGet looks in the same map, so the service finds the
    // target taken as soon as it has attached one.
    void Attach(std::string targetId, Engine::Handle<Engine::SceneObject> worldTarget) override
    {
        Followed[targetId] = std::move(worldTarget);
        ++Attaches;
    }
    void Detach(std::string_view targetId) override { Followed.erase(std::string(targetId)); }
    void DetachAll() override { Followed.clear(); }
    bool IsTargetVisibleInCamera(std::string_view, float) const override { return false; }
    bool WasEverAttached(std::string_view) const override { return false; }

    // Left empty because Attach and Detach alone decide which targets stand.
    void Register(std::string, Engine::Handle<Engine::Ui::RectTransform>) override {}
    void Unregister(std::string_view, const Engine::Handle<Engine::Ui::RectTransform>&) override {}
    Engine::Handle<Engine::Ui::RectTransform> TryGet(std::string_view targetId) const override
    {
        // Any live placeholder stands as a target; its rectangle does not matter here.
        return Followed.contains(std::string(targetId)) ? Rect : Engine::Handle<Engine::Ui::RectTransform>();
    }

    std::map<std::string, Engine::Handle<Engine::SceneObject>> Followed;
    // Must be set before the service summons; with an empty handle here TryGet would report even a
    // followed target as missing.
    Engine::Handle<Engine::Ui::RectTransform> Rect;
    // Counts attaches and is not lowered by a detach, so a second attach to the same id can be
    // told from the first one still standing.
    int Attaches = 0;
};

// Every row names enemy 1, so bounties in these tests differ by id, order and reward, not by the
// monster that walks in.
BountyConfig Bounty(std::int32_t id, std::int32_t sortIndex, WaveRewardType reward, std::int32_t amount)
{
    BountyConfig row;
    row.Id = id;
    row.EnemyConfigId = 1;
    row.RewardType = reward;
    row.RewardAmount = amount;
    row.SortIndex = sortIndex;
    return row;
}

// The bounty service over a real spawner and the shipped enemy rows, with bounties A (sort 1),
// B (sort 2) and C (sort 3) listed out of order.
// A tutorial step that lets through only the one action it names.
class OneActionGuard final : public Contracts::ITutorialGuardService
{
public:
    bool TryEnterAction(std::string_view actionKey) override
    {
        // Recorded before the answer is given, so refused actions are listed too and a test can
        // check the exact keys and their order.
        Asked.emplace_back(actionKey);
        return actionKey == Allowed;
    }
    bool IsRunning() const override { return true; }
    std::int32_t ForcedSummonUnitId() const override { return 0; }

    std::string Allowed;
    std::vector<std::string> Asked;
};

// Holds the world the service works in and builds the service on request, so that a test can
// change relics, guard or placeholders first. The three bounties are 10 (30 minerals), 20 (12 gas)
// and 30 (90 minerals) in sort order, entered in the table as 30, 10, 20 so that listing them by
// sort index is a real reordering.
class BountyServiceTest : public ::testing::Test
{
protected:
    BountyServiceTest()
    {
        battle.Configs->AddConfigs<BountyConfig>([](const auto& row) { return row.Id; },
                                                 std::vector{Bounty(30, 3, WaveRewardType::Mineral, 90),
                                                             Bounty(10, 1, WaveRewardType::Mineral, 30),
                                                             Bounty(20, 2, WaveRewardType::Gas, 12)});
        // Collects the ids of every unlock message in one list, so a repeated or superfluous
        // unlock shows up as an extra entry.
        battle.Broker.Subscribe<BountyUnlockedMessage>(
            {this, [this](const BountyUnlockedMessage& message) {
                 unlocked.insert(unlocked.end(), message.NewlyUnlockedIds.begin(), message.NewlyUnlockedIds.end());
             }});
    }
    ~BountyServiceTest() override
    {
        // Two of these message types are subscribed to by single tests, with handlers that refer
        // to the test's local variables; they are dropped here together with the fixture's own.
        battle.Broker.Unsubscribe<BountyUnlockedMessage>(this);
        battle.Broker.Unsubscribe<BountyCooldownReadyMessage>(this);
        battle.Broker.Unsubscribe<MilestoneProgressChangedMessage>(this);
    }

public:
    const Engine::LifetimeToken& Lifetime() const { return _lifetime; }

protected:
    std::unique_ptr<BountyService> MakeService(PlaceholderBoard* placeholders = nullptr,
                                               Contracts::ITutorialGuardService* guard = nullptr)
    {
        // One placeholder board serves as both the follow service and the target registry, so what
        // the service attaches through one it sees through the other. Guard and placeholders may
        // be null, and most tests leave them so.
        return std::make_unique<BountyService>(BountyService::Services{
            .Configs = *battle.Configs,
            .Spawner = *battle.Spawner,
            .Commands = battle.Commands,
            .MessageBroker = battle.Broker,
            .Data = data,
            .Rng = battle.Rng,
            .Toasts = &toasts,
            .Localization = &texts,
            .Session = battle.Session,
            .Board = battle.Board,
            .Relics = &relics,
            .TutorialGuard = guard,
            .TutorialFollow = placeholders,
            .TutorialTargets = placeholders,
        });
    }

    // Kills a living bounty enemy as the spawner tells of a death.
    void Kill(std::int32_t instanceId, bool actualKill = true)
    {
        // Sends just the message, without going through damage. That lets a test report the same
        // enemy twice, or report a conversion by passing false for the actual kill.
        battle.Broker.Publish(EnemyDiedMessage{.InstanceId = instanceId, .IsActualKill = actualKill});
    }

    // Needs a summon that goes through. The new enemy is expected last in the spawner's list;
    // after a refused summon this would return an older enemy, or read the back of an empty list.
    std::int32_t SummonAndTakeId(BountyService& service, std::int32_t bountyId)
    {
        service.ResetCooldown();
        service.TrySummon(bountyId);
        return battle.Spawner->ActiveEnemies().back()->InstanceId();
    }

    Testing::EnemyBattle battle;
    Engine::MemoryPreferences preferences;
    // Built on the preferences declared just above, so a second data service over the same
    // preferences can read back what this one saved.
    Tavrik::Services::DataService data{preferences};
    ::Testing::ToastLog toasts;
    ::Testing::KeyTexts texts;
    SetRelics relics;
    std::vector<std::int32_t> unlocked;

private:
    Engine::LifetimeToken _lifetime;
};

TEST_F(BountyServiceTest, ANewPlayerHasTheFirstBountyOpenAndSaved)
{
    auto service = MakeService();
    // Constructing the service is enough to open and store the first bounty; no session has been
    // started. It is 10, the lowest sort index, though 30 stands first in the table.
    EXPECT_EQ(data.GetData<PlayerProgressData>()->UnlockedBountyIds, std::vector<std::int32_t>{10});
    const auto all = service->GetAllBounties();
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[0].Id, 10);
    EXPECT_EQ(all[2].Id, 30);
    ASSERT_EQ(service->GetUnlockedBounties().size(), 1u);
    EXPECT_TRUE(service->IsBountyUnlocked(10));
    EXPECT_FALSE(service->IsBountyUnlocked(20));
}

TEST_F(BountyServiceTest, TheCooldownRunsDownToAReadySummonAndTheTutorialStartsReady)
{
    auto service = MakeService();
    // Set before the session starts, because the first cooldown is checked right after the start.
    relics.Effects[BountyService::CooldownReductionRelicEffect] = 25;
    service->StartSession(false);
    EXPECT_FLOAT_EQ(service->CooldownRemaining(), 90.0f);
    EXPECT_FALSE(service->IsSummonReady());
    int readies = 0;
    battle.Broker.Subscribe<BountyCooldownReadyMessage>({this, [&](const BountyCooldownReadyMessage&) { ++readies; }});
    // 89.5 of the 90 seconds leaves half a second. Both steps are exact in binary floating point,
    // so the next one lands on 0 without rounding.
    service->Update(89.5f);
    EXPECT_FALSE(service->IsSummonReady());
    service->Update(0.5f);
    EXPECT_TRUE(service->IsSummonReady());
    EXPECT_EQ(service->CooldownRemaining(), 0.0f);
    // Time running on past zero must neither take the remaining time below it nor announce
    // readiness a second time.
    service->Update(1.0f);
    EXPECT_EQ(readies, 1);

    // The first session is stopped and cleaned up before the second starts on the same service, so
    // its ready summon comes from the tutorial flag and not from the cooldown that ran out above.
    service->StopSession();
    service->Cleanup();
    service->StartSession(true);
    EXPECT_TRUE(service->IsSummonReady()) << "the first-run tutorial starts with a summon ready";
    service->StopSession();
}

TEST_F(BountyServiceTest, RefusedSummonsToastWhyAndChangeNothing)
{
    auto service = MakeService();
    service->StartSession(false);
    // Three refusals in a row: 20 is locked, 10 is open but cooling down, 99 does not exist. The
    // lock is checked before the cooldown, since 20 is refused for the lock while the cooldown is
    // running too; an unknown id shows no toast.
    service->TrySummon(20);
    service->TrySummon(10);
    service->TrySummon(99);
    EXPECT_EQ(toasts.Shown, (std::vector<std::string>{std::string(LocalizationKeys::ToastBountyLocked),
                                                      std::string(LocalizationKeys::ToastBountyCooldown)}));
    EXPECT_TRUE(battle.Spawner->ActiveEnemies().empty());
    service->StopSession();
}

// A bounty walks in at the stage's strength, pays only its own reward, and unlocks the next.
TEST_F(BountyServiceTest, ARunningTutorialLetsThroughOnlyTheSummonOfItsOwnBounty)
{
    OneActionGuard guard;
    guard.Allowed = "bounty.summon:10";
    auto service = MakeService(nullptr, &guard);
    service->StartSession(true);
    // Opened by hand so that the lock cannot be what stops bounty 20; with the summon ready as
    // well, the guard is the one thing left to refuse it.
    data.GetData<PlayerProgressData>()->UnlockedBountyIds.push_back(20);
    service->TrySummon(20);
    EXPECT_TRUE(battle.Spawner->ActiveEnemies().empty()) << "the step holds back another bounty";
    EXPECT_TRUE(toasts.Shown.empty()) << "a held-back summon says nothing";
    // Succeeds straight after the refusal, which shows that a held-back summon does not start the
    // cooldown.
    service->TrySummon(10);
    EXPECT_EQ(battle.Spawner->ActiveEnemies().size(), 1u);
    // The guard is asked once per summon, with the bounty's id as the end of the key.
    EXPECT_EQ(guard.Asked, (std::vector<std::string>{"bounty.summon:20", "bounty.summon:10"}));
    service->StopSession();
}

TEST_F(BountyServiceTest, KillingABountyPaysItsRewardAndUnlocksTheNextOnce)
{
    auto service = MakeService();
    battle.Session.Wave().CurrentStageId.SetValue(1);
    service->StartSession(true);
    // Read as a percentage on top of the reward: 30 minerals become 45, and 12 gas become 18.
    relics.Effects[BountyService::RewardBonusRelicEffect] = 50;
    const std::int32_t minerals = battle.Session.Player().Mineral.Value();
    service->TrySummon(10);
    ASSERT_EQ(battle.Spawner->ActiveEnemies().size(), 1u);
    const auto enemy = battle.Spawner->ActiveEnemies().back();
    EXPECT_TRUE(enemy->Model()->IsBounty);
    EXPECT_EQ(battle.Session.Bounty().ActiveBountyEnemies.size(), 1u);
    EXPECT_FALSE(service->IsSummonReady());
    // The tutorial start had the summon ready, so this cooldown comes from the summon itself, in
    // full because no reduction relic is set.
    EXPECT_FLOAT_EQ(service->CooldownRemaining(), BountyService::DefaultCooldown);

    Kill(enemy->InstanceId());
    EXPECT_EQ(battle.Session.Player().Mineral.Value(), minerals + 45) << "30 with half again from the relic";
    EXPECT_EQ(unlocked, std::vector<std::int32_t>{20});
    EXPECT_TRUE(service->IsBountyUnlocked(20));

    // The helper resets the cooldown first; without that the summon just made would block this
    // one.
    Kill(SummonAndTakeId(*service, 10));
    EXPECT_EQ(unlocked, std::vector<std::int32_t>{20}) << "the first bounty again opens nothing new";

    const std::int32_t gas = battle.Session.Player().Gas.Value();
    // A death not marked as an actual kill still pays and still unlocks the next bounty, here 30.
    Kill(SummonAndTakeId(*service, 20), false);
    EXPECT_EQ(battle.Session.Player().Gas.Value(), gas + 18) << "a conversion by mind control pays";
    EXPECT_EQ(unlocked, (std::vector<std::int32_t>{20, 30}));
    EXPECT_EQ(data.GetData<PlayerProgressData>()->UnlockedBountyIds, (std::vector<std::int32_t>{10, 20, 30}));
    service->StopSession();

    // The next run's game reads the unlocks back from the device.
    Tavrik::Services::DataService later{preferences};
    EXPECT_EQ(DataServiceExtensions::GetOrLoadData<PlayerProgressData>(later)->UnlockedBountyIds,
              (std::vector<std::int32_t>{10, 20, 30}));
}

TEST_F(BountyServiceTest, AConvertedBountyPaysOnceAndOneAliveAtTheEndPaysNothing)
{
    auto service = MakeService();
    service->StartSession(true);
    const std::int32_t id = SummonAndTakeId(*service, 10);
    const std::int32_t minerals = battle.Session.Player().Mineral.Value();
    // The first report settles the bounty, so the second one for the same enemy finds nothing left
    // to pay.
    Kill(id, false);
    Kill(id, true);
    EXPECT_EQ(battle.Session.Player().Mineral.Value(), minerals + 30);

    const std::int32_t alive = SummonAndTakeId(*service, 10);
    // Ending and cleaning up the session forgets the bounties still alive, so the late death below
    // is that of an unknown enemy and pays nothing.
    service->StopSession();
    service->Cleanup();
    Kill(alive);
    EXPECT_EQ(battle.Session.Player().Mineral.Value(), minerals + 30);
    EXPECT_TRUE(battle.Session.Bounty().ActiveBountyEnemies.empty());
}

TEST_F(BountyServiceTest, TheHighestWaveOnlyRisesAndIsSavedEveryTime)
{
    auto service = MakeService();
    std::vector<std::int32_t> told;
    battle.Broker.Subscribe<MilestoneProgressChangedMessage>(
        {this, [&](const MilestoneProgressChangedMessage& message) { told.push_back(message.HighestWaveReached); }});
    // Returns true for a new record and false otherwise. The 7 that follows neither lowers the
    // stored 12 nor sends a message, so one entry is told.
    EXPECT_TRUE(service->ProcessGameOver(12));
    EXPECT_FALSE(service->ProcessGameOver(7));
    EXPECT_EQ(data.GetData<PlayerProgressData>()->HighestWaveReached, 12);
    EXPECT_EQ(told, std::vector<std::int32_t>{12});
}

TEST_F(BountyServiceTest, TheFirstBountyMonsterOnTheBoardCarriesTheTutorialsPlaceholder)
{
    PlaceholderBoard placeholders;
    auto rectObject = Engine::SceneObject::Create("Placeholder");
    // The rectangle makes an attached target findable. Its scene object is held in a local for the
    // whole test so that the handle stays alive.
    placeholders.Rect = rectObject->AddComponent<Engine::Ui::RectTransform>();
    auto service = MakeService(&placeholders);
    service->StartSession(true);

    const auto first = SummonAndTakeId(*service, 10);
    // An assertion that stops the test, because the lookup below would throw if nothing had been
    // attached.
    ASSERT_EQ(placeholders.Attaches, 1);
    EXPECT_EQ(placeholders.Followed.at("Bounty_FirstMonster"), battle.Spawner->TryGetEnemy(first)->OwnerHandle());

    // A second summon while the first lives leaves the placeholder on the first.
    SummonAndTakeId(*service, 10);
    EXPECT_EQ(placeholders.Attaches, 1);

    // Once it is off, the next summoned monster takes it; a forced one never does.
    placeholders.Detach("Bounty_FirstMonster");
    service->ForceSummon(10);
    EXPECT_EQ(placeholders.Attaches, 1);
    // Takes the placeholder although the earlier monsters have not been reported dead: what counts
    // is whether the target is still registered, not how many bounties are out.
    const auto third = SummonAndTakeId(*service, 10);
    EXPECT_EQ(placeholders.Attaches, 2);
    EXPECT_EQ(placeholders.Followed.at("Bounty_FirstMonster"), battle.Spawner->TryGetEnemy(third)->OwnerHandle());
}

// Rows of one sort index are listed in table order, the order in which the first of them is opened, for
// the whole list and the unlocked part alike, however long the table.
TEST(BountyServiceOrderTest, TiedSortIndexesKeepTheTablesOrder)
{
    struct Case
    {
        const char* Name;
        std::vector<std::pair<std::int32_t, std::int32_t>> Rows; // id and sort index, in table order
        std::vector<std::int32_t> Listed;
    };
    const std::vector<Case> cases{
        {"a tie at the lowest index", {{50, 2}, {40, 1}, {30, 1}}, {40, 30, 50}},
        {"a table of 24 in three ties",
         {{1, 1},  {2, 2},  {3, 0},  {4, 1},  {5, 2},  {6, 0},  {7, 1},  {8, 2},  {9, 0},  {10, 1}, {11, 2}, {12, 0},
          {13, 1}, {14, 2}, {15, 0}, {16, 1}, {17, 2}, {18, 0}, {19, 1}, {20, 2}, {21, 0}, {22, 1}, {23, 2}, {24, 0}},
         {3, 6, 9, 12, 15, 18, 21, 24, 1, 4, 7, 10, 13, 16, 19, 22, 2, 5, 8, 11, 14, 17, 20, 23}},
    };
    const auto ids = [](const std::vector<BountyConfig>& rows) {
        std::vector<std::int32_t> listed;
        for (const auto& row : rows)
            listed.push_back(row.Id);
        return listed;
    };
    for (const auto& testCase : cases)
    {
        SCOPED_TRACE(testCase.Name);
        Testing::EnemyBattle battle;
        std::vector<BountyConfig> rows;
        for (const auto& [id, sortIndex] : testCase.Rows)
            rows.push_back(Bounty(id, sortIndex, WaveRewardType::Mineral, 10));
        // The rows have to be in place before the service is built, since its constructor already
        // picks the bounty to open.
        battle.Configs->AddConfigs<BountyConfig>([](const auto& row) { return row.Id; }, rows);
        Engine::MemoryPreferences preferences;
        Tavrik::Services::DataService data{preferences};
        BountyService service(BountyService::Services{
            .Configs = *battle.Configs,
            .Spawner = *battle.Spawner,
            .Commands = battle.Commands,
            .MessageBroker = battle.Broker,
            .Data = data,
            .Rng = battle.Rng,
            .Session = battle.Session,
            .Board = battle.Board,
        });

        // A reference to the stored list, not a copy: the reversed order assigned below is what
        // the service reads on its next call.
        auto& unlocked = data.GetData<PlayerProgressData>()->UnlockedBountyIds;
        EXPECT_EQ(unlocked, std::vector<std::int32_t>{testCase.Listed.front()}) << "the one listed first is open";
        EXPECT_EQ(ids(service.GetAllBounties()), testCase.Listed);
        // Opened in the reverse order, the unlocked part is still listed by the table.
        unlocked.assign(testCase.Listed.rbegin(), testCase.Listed.rend());
        EXPECT_EQ(ids(service.GetUnlockedBounties()), testCase.Listed);
    }
}

} // namespace

} // namespace Quellmark
