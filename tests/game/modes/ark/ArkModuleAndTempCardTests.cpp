#include "framework/data/ConfigsProvider.h"
#include "framework/services/CommandService.h"
#include "game/data/configs/BattleSettingsConfigs.h"
#include "game/data/messages/BattleMessages.h"
#include "game/data/messages/SkillMessages.h"
#include "game/data/models/GameSessionModel.h"
#include "game/data/support/MessageLog.h"
#include "game/modes/ark/ArkBattleFakes.h"
#include "game/modes/ark/ArkSessionState.h"
#include "game/modes/ark/battle/ArkCardEffectContext.h"
#include "game/modes/ark/battle/ArkEnemySlowdownState.h"
#include "game/modes/ark/battle/ArkModuleCombatEffectService.h"
#include "game/modes/ark/battle/ArkTempCardService.h"
#include "game/modes/ark/deck/IArkCardService.h"
#include "game/modes/ark/slots/IArkUnitSlotService.h"

#include <gtest/gtest.h>

namespace Quellmark::Modes {
namespace {

using Kind = ArkModuleEffectType;

// Notes the choices it is asked to queue.
class QueuedChoices final : public IArkTempCardService
{
public:
    std::vector<std::int32_t> Queued;
    std::vector<std::int32_t> None;
    const std::vector<std::int32_t>& AcquiredCardIds() const override { return None; }
    const std::vector<std::int32_t>& PendingCandidateCardIds() const override { return None; }
    void StartSession() override {}
    void EndSession() override {}
    void EnqueueSelection(std::int32_t count) override { Queued.push_back(count); }
    bool SelectCandidate(std::int32_t) override { return false; }
};

class ArkModuleEffectsTest : public ::testing::Test
{
protected:
    ArkModuleEffectsTest()
    {
        session.Begin(6001);
        game.Player().SetMaxHp(100);
        game.Player().CurrentHp.SetValue(100);
        effects.Start();
    }
    ~ArkModuleEffectsTest() override { effects.Stop(); }

    void At(float seconds)
    {
        game.Wave().WaveElapsedSeconds = seconds;
        effects.Update(0.016f);
    }
    void AddEnemy(std::int32_t hp)
    {
        ScaledEnemyData data;
        data.ConfigId = 101;
        data.Hp = hp;
        board.SpawnEnemy(data, {0, 3}, false);
    }

    ::Testing::MessageLog log;
    ::Testing::ArkFakeBoard board;
    ::Testing::ArkFakeModules modules;
    GameSessionModel game{PlayerConfig{}};
    Tavrik::Services::CommandService<GameSessionModel> commands{game, log};
    ArkSessionState session;
    ArkEnemySlowdownState slowdown;
    QueuedChoices choices;
    ArkModuleCombatEffectService effects{{.Session = session,
                                          .Modules = &modules,
                                          .GameSession = game,
                                          .Commands = commands,
                                          .MessageBroker = log,
                                          .Slowdown = slowdown,
                                          .Arena = board,
                                          .TempCards = choices}};
};

TEST_F(ArkModuleEffectsTest, APulseHitsEveryEnemyOnceAPeriodEvenAcrossAJump)
{
    modules.Set(Kind::PeriodicEnemyDamage, {10, 5});
    AddEnemy(10);
    AddEnemy(1000);
    At(9.9f);
    EXPECT_TRUE(board.DirectHits.empty());
    At(10);
    ASSERT_EQ(board.DirectHits.size(), 2u);
    EXPECT_EQ(board.DirectHits[0].second, 1);
    EXPECT_EQ(board.DirectHits[1].second, 50);
    EXPECT_EQ(board.DamageNumbers, (std::vector<std::int32_t>{1, 50}));
    EXPECT_EQ(board.DamageElements, (std::vector<ElementType>{ElementType::Thunder, ElementType::Thunder}));
    EXPECT_EQ(board.Vfx.Spawned.front(), "VFX_Ark_Module_Enemy_Damage");
    At(31);
    EXPECT_EQ(board.DirectHits.size(), 4u);
    At(39);
    EXPECT_EQ(board.DirectHits.size(), 4u);
    At(40);
    EXPECT_EQ(board.DirectHits.size(), 6u);
}

TEST_F(ArkModuleEffectsTest, APulseThatEndsTheRunLeavesNoSlowdownBehind)
{
    modules.Set(Kind::PeriodicEnemyDamage, {10, 100});
    modules.Set(Kind::PeriodicEnemySlowdown, {10, 20});
    AddEnemy(10);
    // The last enemy's death ends the run inside the pulse, which stops the effects.
    board.OnHit = [this] { effects.Stop(); };
    At(10);
    EXPECT_EQ(board.DirectHits.size(), 1u);
    EXPECT_FLOAT_EQ(slowdown.SpeedMultiplier(), 1);
}

TEST_F(ArkModuleEffectsTest, TheSlowdownGrowsEachPeriodUpToItsCapAndEndsWithTheRun)
{
    modules.Set(Kind::PeriodicEnemySlowdown, {15, 10});
    AddEnemy(10);
    At(14);
    EXPECT_FLOAT_EQ(slowdown.SpeedMultiplier(), 1);
    At(15);
    EXPECT_FLOAT_EQ(slowdown.SpeedMultiplier(), 0.9f);
    At(30);
    EXPECT_FLOAT_EQ(slowdown.SpeedMultiplier(), 0.8f);
    EXPECT_EQ(std::ranges::count(board.Vfx.Spawned, std::string("VFX_Ark_Module_Enemy_Slowdown")), 0);
    At(1500);
    EXPECT_NEAR(slowdown.SpeedMultiplier(), 0.01f, 1e-6f);
    effects.Stop();
    EXPECT_FLOAT_EQ(slowdown.SpeedMultiplier(), 1);
}

TEST_F(ArkModuleEffectsTest, ManaFillsOnEachNewLossStepAndChoicesComeOnceOrPerPeriod)
{
    modules.Set(Kind::HealthThresholdManaRestore, {20});
    modules.Set(Kind::LowHealthCardSelection, {30, 2});
    modules.Set(Kind::PeriodicCardSelection, {60, 1, 2});
    modules.Set(Kind::StageStartCardSelection, {1.5f});
    At(0);
    EXPECT_EQ(choices.Queued, std::vector<std::int32_t>{1});
    game.Player().CurrentHp.SetValue(80);
    At(1);
    EXPECT_EQ(board.ManaFills, 1);
    game.Player().CurrentHp.SetValue(60);
    At(2);
    EXPECT_EQ(board.ManaFills, 2);
    game.Player().CurrentHp.SetValue(90);
    At(3);
    game.Player().CurrentHp.SetValue(80);
    At(4);
    EXPECT_EQ(board.ManaFills, 2);

    game.Player().CurrentHp.SetValue(30);
    At(5);
    game.Player().CurrentHp.SetValue(10);
    At(6);
    EXPECT_EQ(choices.Queued, (std::vector<std::int32_t>{1, 2}));
    At(60);
    At(120);
    At(180);
    EXPECT_EQ(choices.Queued, (std::vector<std::int32_t>{1, 2, 1, 1}));
}

TEST_F(ArkModuleEffectsTest, KillsHealByChanceButRemovalsNeverDo)
{
    modules.Set(Kind::HealOnKillChance, {100, 10});
    game.Player().CurrentHp.SetValue(50);
    log.PublishSafe(EnemyDiedMessage{.ConfigId = 101, .InstanceId = 1, .IsActualKill = false});
    EXPECT_EQ(game.Player().CurrentHp.Value(), 50);
    log.PublishSafe(EnemyDiedMessage{.ConfigId = 101, .InstanceId = 2, .IsActualKill = true});
    EXPECT_EQ(game.Player().CurrentHp.Value(), 60);

    modules.Set(Kind::PeriodicHealthRegen, {5, 0.5f});
    modules.Set(Kind::TimedImmunityBonus, {5, 2.7f});
    modules.Set(Kind::TimedRandomUnitManaBonus, {3, 50});
    At(5);
    EXPECT_EQ(game.Player().CurrentHp.Value(), 61);
    EXPECT_EQ(board.ShieldLayers, 2);
    EXPECT_EQ(board.ManaBoosts, std::vector<float>{1.5f});
}

ArkCardConfig Card(std::int32_t id, std::int32_t target, std::int32_t maxCount = -1, std::string parents = {},
                   std::int32_t weight = 10, std::int32_t rank = 1)
{
    ArkCardConfig card;
    card.Id = id;
    card.TargetUnitId = target;
    card.Weight = weight;
    card.MaxCount = maxCount;
    card.CardRank = rank;
    card.ParentCardIds = std::move(parents);
    return card;
}

class ArkTempCardTest : public ::testing::Test
{
protected:
    void Make(std::vector<ArkCardConfig> table)
    {
        deck.Table = table;
        ::Testing::PutArkRows<ArkCardConfig>(configs, std::move(table),
                                             [](const ArkCardConfig& row) { return row.Id; });
        service = std::make_unique<ArkTempCardService>(ArkTempCardService::Services{
            .Configs = configs,
            .Session = session,
            .Cards = cards,
            .Weapon = weapon,
            .MessageBroker = log,
            .CardService = &deck,
            .Slots = &deck,
            .Modules = &modules,
        });
        session.Begin(6001);
        service->StartSession();
    }

    Tavrik::DataExtensions::ConfigsProvider configs;
    ::Testing::MessageLog log;
    ::Testing::ArkFakeModules modules;
    ArkSessionState session;
    ArkCardEffectContext cards{std::make_shared<ArkCardEffectRegistry>(configs)};
    ::Testing::ArkIdleWeapon weapon;
    ::Testing::ArkFixtureDeck deck;
    std::unique_ptr<ArkTempCardService> service;
};

TEST_F(ArkTempCardTest, OffersComeOneAtATimeAndAPickActsLikeAPlacedCard)
{
    Make({Card(1, 0), Card(2, 5), Card(3, 5), Card(4, 0), Card(9, 7)});
    const auto& requests = log.Record<ArkTempCardSelectionRequestedMessage>();
    const auto& changes = log.Record<ArkTempCardsChangedMessage>();
    service->EnqueueSelection(2);
    EXPECT_EQ(requests.size(), 1u);
    EXPECT_EQ(service->QueuedChoices(), 1);
    ASSERT_EQ(service->PendingCandidateCardIds().size(), 3u);
    // Unit 7 is not in the battle.
    EXPECT_EQ(std::ranges::count(service->PendingCandidateCardIds(), 9), 0);
    service->EnqueueSelection(1);
    EXPECT_EQ(requests.size(), 1u);
    EXPECT_FALSE(service->SelectCandidate(3));

    const auto picked = service->PendingCandidateCardIds()[0];
    EXPECT_TRUE(service->SelectCandidate(0));
    EXPECT_EQ(service->AcquiredCardIds(), std::vector<std::int32_t>{picked});
    EXPECT_EQ(weapon.Refreshes, 1);
    EXPECT_EQ(changes.size(), 1u);
    EXPECT_EQ(requests.size(), 2u);
    const auto target = picked == 1 || picked == 4 ? 0 : 5;
    if (target == 0)
        EXPECT_FLOAT_EQ(cards.Bunker().DamageMultiplier, 1.1f);
    else
        EXPECT_FLOAT_EQ(cards.GetUnitCommon(5).DamageMultiplier, 1.1f);

    session.End();
    EXPECT_FALSE(service->SelectCandidate(0));
}

TEST_F(ArkTempCardTest, TheModulesWidenTheOfferAndLimitsParentsAndRanksNarrowThePool)
{
    Make({Card(1, 0, 1), Card(2, 0, 2), Card(3, 0, -1, "2"), Card(4, 0, -1, " 1 | x"), Card(5, 0, -1, {}, 10, 2),
          Card(6, 0, -1, {}, 0)});
    deck.Slots[0] = {{.Rank = 1, .SlotIndex = 0, .CardId = 1}};
    modules.Set(ArkModuleEffectType::GachaExtraSlot, {0.4f});
    EXPECT_EQ(service->OfferSize(), 3);
    modules.Set(ArkModuleEffectType::GachaExtraSlot, {2});
    EXPECT_EQ(service->OfferSize(), 4);

    // Only card 2 fits: 1 is placed to its limit, 3 waits for 2, 4 names no card, 5 needs rank 2, 6 weighs 0.
    service->EnqueueSelection(3);
    EXPECT_EQ(service->PendingCandidateCardIds(), std::vector<std::int32_t>{2});
    EXPECT_TRUE(service->SelectCandidate(0));
    // Card 2 may come once more, and its child now can.
    EXPECT_EQ(service->PendingCandidateCardIds().size(), 2u);
    EXPECT_TRUE(service->SelectCandidate(0));
    EXPECT_TRUE(service->SelectCandidate(0));
    // Nothing is left to offer: the last choice is dropped.
    EXPECT_TRUE(service->PendingCandidateCardIds().empty() || service->QueuedChoices() == 0);
}

} // namespace
} // namespace Quellmark::Modes
