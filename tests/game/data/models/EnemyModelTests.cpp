/*
 * Checks an enemy's life from spawn to death: stealth, healing, boss charges, debuffs and the
 * command that damages it. The model is tested directly first, then its debuff container,
 * including the count of mind controls shared by all containers. The last tests send damage
 * through the command service, with a message log as the broker, to see which messages a death
 * publishes. Enemies come from one helper, so its values reappear in the expectations.
 */
#include "game/data/models/EnemyModel.h"

#include "framework/services/CommandService.h"
#include "game/data/commands/DamageEnemyCommand.h"
#include "game/data/configs/BattleSettingsConfigs.h"
#include "game/data/messages/BattleMessages.h"
#include "game/data/models/GameSessionModel.h"
#include "game/data/spawn/EnemySpawnRecords.h"
#include "game/data/support/MessageLog.h"
#include "game/data/types/BunkerAttackerInfo.h"

#include <gtest/gtest.h>

namespace Quellmark {
namespace {

// Each enemy built here is a boss, immune to slow and to mind control. Tests that need other
// values change the returned data before building the model.
ScaledEnemyData Enemy(std::int64_t hp, bool canStealth = false)
{
    ScaledEnemyData data;
    data.ConfigId = 42;
    data.Hp = hp;
    data.MineralReward = 7;
    data.IsBoss = true;
    data.CanStealth = canStealth;
    data.SlowImmune = true;
    data.MindControlImmune = true;
    return data;
}

// The duration is fixed at 5 seconds; value is what readers such as the slow multiplier work from.
std::shared_ptr<DebuffInstance> Debuff(DebuffType type, float value)
{
    auto instance = std::make_shared<DebuffInstance>();
    instance->Initialize(type, 5.0f, value);
    return instance;
}

TEST(EnemyModel, StealthFollowsItsTwoSourcesUntilAHitRevealsItForGood)
{
    EnemyModel hidden(Enemy(10, true));
    int changes = 0;
    Engine::LifetimeToken lifetime;
    hidden.IsStealthed.Observe({lifetime, [&](bool, bool) { ++changes; }});
    EXPECT_TRUE(hidden.IsStealthed.Value());
    // The enemy already hides by its own row, so a second source changes nothing and observers
    // stay quiet.
    hidden.SetFieldStealth(true);
    EXPECT_EQ(changes, 0);
    hidden.RevealStealth();
    // Switching the field off and on again must not hide a revealed enemy: the reveal outlasts
    // both sources. The single change counted is the reveal itself.
    hidden.SetFieldStealth(false);
    hidden.SetFieldStealth(true);
    EXPECT_FALSE(hidden.IsStealthed.Value());
    EXPECT_EQ(changes, 1);

    // Without stealth of its own, an enemy that was never revealed simply follows the field in
    // both directions.
    EnemyModel plain(Enemy(10));
    plain.SetFieldStealth(true);
    EXPECT_TRUE(plain.IsStealthed.Value());
    plain.SetFieldStealth(false);
    EXPECT_FALSE(plain.IsStealthed.Value());
}

// A model made over for a new spawn reads as one made for it: the last life's state, debuffs and
// observers are gone, and its stealth starts from the new row.
TEST(EnemyModel, ARespawnedModelStartsAsAFreshOneWould)
{
    EnemyModel model(Enemy(10, true));
    int heard = 0;
    Engine::LifetimeToken lifetime;
    model.CurrentHp.Observe({lifetime, [&](std::int64_t, std::int64_t) { ++heard; }});
    model.IsAlive.Observe({lifetime, [&](bool, bool) { ++heard; }});
    model.InstanceId = 5;
    model.CurrentHp.SetValue(3);
    model.RevealStealth();
    model.MarkElite();
    model.HardShell = true;
    model.IsCharging = true;
    model.FirstChargeUsed = true;
    model.ParentInstanceId = 4;
    model.InterceptorEvadeSign = -1;
    model.IsRewardClaimed = true;
    model.Debuffs.Set(DebuffType::Slow, Debuff(DebuffType::Slow, 0.5f));
    model.IsAlive.SetValue(false);
    // Forgets the notifications raised while the first life was set up, so that the final check
    // counts only what leaks into the next one.
    heard = 0;

    // This row differs from the first in hit points, id, boss flag and stealth, so a field left
    // over from the old life would show.
    auto next = Enemy(20);
    next.ConfigId = 43;
    next.IsBoss = false;
    next.DeathVfxAddressable = "VFX_Enemy_Death_Of_A_Long_Name";
    model.Respawn(next);
    EXPECT_EQ(model.ConfigId, 43);
    EXPECT_EQ(model.InstanceId, 0);
    EXPECT_EQ(model.CurrentHp.Value(), 20);
    EXPECT_EQ(model.MaxHp, 20);
    EXPECT_FALSE(model.IsBoss);
    EXPECT_EQ(model.DeathVfxAddressable, next.DeathVfxAddressable);
    EXPECT_TRUE(model.IsAlive.Value());
    EXPECT_FALSE(model.IsStealthed.Value());
    EXPECT_FALSE(model.IsElite || model.HardShell || model.IsCharging || model.FirstChargeUsed ||
                 model.IsRewardClaimed);
    EXPECT_EQ(model.ParentInstanceId, 0);
    EXPECT_EQ(model.InterceptorEvadeSign, 1);
    EXPECT_EQ(model.Debuffs.ActiveCount(), 0);
    // Both observed values change after the respawn. The token is still alive here, so the silence
    // comes from Respawn() dropping the observers.
    model.CurrentHp.SetValue(1);
    model.IsAlive.SetValue(false);
    EXPECT_EQ(heard, 0) << "the last life's observers hear nothing of the next";

    model.Respawn(Enemy(10, true));
    EXPECT_TRUE(model.IsStealthed.Value()) << "a stealthy row hides again, though the last life was revealed";
}

TEST(EnemyModel, HealingIsReducedRoundedHalfToEvenAndStopsAtTheMaximum)
{
    EnemyModel enemy(Enemy(1000));
    enemy.CurrentHp.SetValue(500);
    enemy.Debuffs.Set(DebuffType::HealReduction, Debuff(DebuffType::HealReduction, 0.75f));
    // A reduction of 0.75 leaves 10 * 0.25 = 2.5, which rounds to the even 2, giving 502; rounding
    // half up would give 503.
    enemy.Heal(10);
    EXPECT_EQ(enemy.CurrentHp.Value(), 502);
    enemy.Debuffs.Clear(DebuffType::HealReduction);
    enemy.Debuffs.Set(DebuffType::HealReduction, Debuff(DebuffType::HealReduction, 0.6f));
    // 1 * 0.4 rounds to 0, so a small heal can be lost altogether.
    enemy.Heal(1);
    EXPECT_EQ(enemy.CurrentHp.Value(), 502);
    enemy.Debuffs.ClearAll();

    enemy.CurrentHp.SetValue(990);
    enemy.Heal(100);
    EXPECT_EQ(enemy.CurrentHp.Value(), 1000);
    int notifications = 0;
    Engine::LifetimeToken lifetime;
    enemy.CurrentHp.Observe({lifetime, [&](std::int64_t, std::int64_t) { ++notifications; }});
    // At full health the clamped value equals the old one, and observers must not be told of a
    // change.
    enemy.Heal(100);
    EXPECT_EQ(notifications, 0);
}

TEST(EnemyModel, ABossChargesOnceAtEachThresholdAndDropsTheSecondWhenItComesDuringTheFirst)
{
    BossSkillConfig yamato;
    yamato.Type = BossSkillType::Yamato;
    yamato.HpThresholdPercent1 = 70;
    yamato.HpThresholdPercent2 = 30;
    yamato.ChargeDuration = 2.0f;

    EnemyModel skipped(Enemy(100));
    // With a maximum of 100, 69 is below the first threshold of 70 but still above the second of
    // 30, so just one charge is due.
    skipped.CurrentHp.SetValue(69);
    EXPECT_TRUE(skipped.TryStartCharge(yamato));
    EXPECT_FLOAT_EQ(skipped.ChargeRemainingTime, 2.0f);
    skipped.CurrentHp.SetValue(25);
    // The second threshold is crossed while the first charge is running. That charge is given up,
    // not put off: ending the first one does not start it, and SecondChargeSkipped records the
    // loss.
    EXPECT_FALSE(skipped.TryStartCharge(yamato));
    skipped.IsCharging = false;
    EXPECT_FALSE(skipped.TryStartCharge(yamato));
    EXPECT_TRUE(skipped.SecondChargeSkipped);

    EnemyModel twice(Enemy(100));
    twice.CurrentHp.SetValue(69);
    EXPECT_TRUE(twice.TryStartCharge(yamato));
    // Here the first charge has ended before the hit points fall below 30, so the second one does
    // start. After it, both thresholds are used up.
    twice.IsCharging = false;
    twice.CurrentHp.SetValue(25);
    EXPECT_TRUE(twice.TryStartCharge(yamato));
    twice.IsCharging = false;
    EXPECT_FALSE(twice.TryStartCharge(yamato));

    BossSkillConfig other = yamato;
    other.Type = BossSkillType::RollingShell;
    EXPECT_FALSE(EnemyModel(Enemy(100)).TryStartCharge(other));
}

TEST(EnemyModel, OnlyTheSevenDebuffsWithAFlagCanBeResisted)
{
    // The helper sets the slow and mind control flags, so those two are resisted and the others
    // asked about here are not.
    const EnemyModel enemy(Enemy(10));
    EXPECT_TRUE(enemy.IsImmuneTo(DebuffType::Slow));
    EXPECT_TRUE(enemy.IsImmuneTo(DebuffType::MindControl));
    EXPECT_FALSE(enemy.IsImmuneTo(DebuffType::Stun));
    EXPECT_FALSE(enemy.IsImmuneTo(DebuffType::Haste));
    EXPECT_FALSE(enemy.IsImmuneTo(DebuffType::Scorch));
}

TEST(DebuffContainer, CountsFilledSlotsAndAnswersTheReadersMultipliers)
{
    DebuffContainer debuffs;
    // None and _Count are not real slots: setting them must neither be counted nor write outside
    // the slots.
    debuffs.Set(DebuffType::None, Debuff(DebuffType::None, 1.0f));
    debuffs.Set(DebuffType::_Count, Debuff(DebuffType::_Count, 1.0f));
    EXPECT_EQ(debuffs.ActiveCount(), 0);
    EXPECT_FLOAT_EQ(debuffs.GetScorchFireMultiplier(), 1.0f);

    // Scorch and electrocute are set with value 0 and still answer 1.5 and 1.3, so those
    // multipliers depend on presence. Slow uses its value: 1 - 0.25 = 0.75.
    debuffs.Set(DebuffType::Scorch, Debuff(DebuffType::Scorch, 0.0f));
    debuffs.Set(DebuffType::Slow, Debuff(DebuffType::Slow, 0.25f));
    debuffs.Set(DebuffType::Freeze, Debuff(DebuffType::Freeze, 0.0f));
    debuffs.Set(DebuffType::Electrocute, Debuff(DebuffType::Electrocute, 0.0f));
    EXPECT_EQ(debuffs.ActiveCount(), 4);
    EXPECT_FLOAT_EQ(debuffs.GetScorchFireMultiplier(), 1.5f);
    EXPECT_FLOAT_EQ(debuffs.GetSlowMultiplier(), 0.75f);
    EXPECT_FLOAT_EQ(debuffs.GetElectrocutedThunderMultiplier(), 1.3f);
    // With no mind control held, the multiplier is the neutral 1.
    EXPECT_FLOAT_EQ(debuffs.GetMindControlAttackSpeedMultiplier(), 1.0f);
    EXPECT_TRUE(debuffs.IsMovementDisabled());

    debuffs.Clear(DebuffType::Freeze);
    // Clearing an empty slot must not lower the count again: it goes from 4 to 3, not to 2.
    debuffs.Clear(DebuffType::Freeze);
    EXPECT_EQ(debuffs.ActiveCount(), 3);
    EXPECT_FALSE(debuffs.IsAttackDisabled());
    debuffs.ClearAll();
    EXPECT_EQ(debuffs.ActiveCount(), 0);
}

// The count of mind controls held over every container is what lets a frame without one skip the list
// of the controlled: each way a control comes or goes must move it, and nothing else may.
TEST(DebuffContainer, CountsTheMindControlsHeldOverEveryContainer)
{
    // The count is shared by the whole process, so the test compares against its starting value
    // instead of assuming zero.
    const auto base = DebuffContainer::MindControlsHeld();
    {
        // The inner scope matters: both containers still hold a control when it ends, so their
        // destruction has to give the two back.
        DebuffContainer first;
        DebuffContainer second;
        first.Set(DebuffType::MindControl, Debuff(DebuffType::MindControl, 1.0f));
        first.Set(DebuffType::MindControl, Debuff(DebuffType::MindControl, 2.0f));
        EXPECT_EQ(DebuffContainer::MindControlsHeld(), base + 1) << "a control set again is one control";
        second.Set(DebuffType::Stun, Debuff(DebuffType::Stun, 1.0f));
        second.Set(DebuffType::MindControl, Debuff(DebuffType::MindControl, 1.0f));
        EXPECT_EQ(DebuffContainer::MindControlsHeld(), base + 2);
        second.Clear(DebuffType::Stun);
        first.Clear(DebuffType::Slow);
        EXPECT_EQ(DebuffContainer::MindControlsHeld(), base + 2) << "other kinds leave it";
        first.Clear(DebuffType::MindControl);
        first.Clear(DebuffType::MindControl);
        EXPECT_EQ(DebuffContainer::MindControlsHeld(), base + 1) << "a control cleared twice goes once";
        second.ClearAll();
        second.ClearAll();
        EXPECT_EQ(DebuffContainer::MindControlsHeld(), base);
        first.Set(DebuffType::MindControl, Debuff(DebuffType::MindControl, 1.0f));
        second.Set(DebuffType::MindControl, Debuff(DebuffType::MindControl, 1.0f));
        EXPECT_EQ(DebuffContainer::MindControlsHeld(), base + 2);
    }
    EXPECT_EQ(DebuffContainer::MindControlsHeld(), base) << "containers that go with their controls";
    auto enemy = std::make_unique<EnemyModel>(Enemy(10));
    enemy->Debuffs.Set(DebuffType::MindControl, Debuff(DebuffType::MindControl, 1.0f));
    EXPECT_EQ(DebuffContainer::MindControlsHeld(), base + 1);
    // Destroying the model destroys its container, which must return the control without an
    // explicit Clear().
    enemy.reset();
    EXPECT_EQ(DebuffContainer::MindControlsHeld(), base) << "an enemy freed while controlled";
}

class DamageEnemyCommandTest : public ::testing::Test
{
protected:
    // Serves as the message broker of the command service, so it has to be declared before
    // commands, as does session.
    Testing::MessageLog log;
    GameSessionModel session{PlayerConfig{.MaxHp = 100}};
    Tavrik::Services::CommandService<GameSessionModel> commands{session, log};
};

TEST_F(DamageEnemyCommandTest, HitPointsFallIn64BitsAndTheKillIsPublishedOnce)
{
    // Recording has to begin before the command runs. The reference then shows the messages that
    // arrive later.
    const auto& died = log.Record<EnemyDiedMessage>();
    // 3,000,000,000 does not fit in 32 bits, and neither does the first hit. A narrowing anywhere
    // on the way would spoil the 500,000,000 left after it.
    auto enemy = std::make_shared<EnemyModel>(Enemy(3'000'000'000));
    enemy->InstanceId = 9;
    commands.ExecuteCommand(DamageEnemyCommand{.Target = enemy, .Damage = 2'500'000'000});
    EXPECT_EQ(enemy->CurrentHp.Value(), 500'000'000);
    // A hit that leaves the enemy alive publishes nothing.
    EXPECT_TRUE(log.Names.empty());

    // Far more damage than is left still ends at exactly 0.
    commands.ExecuteCommand(DamageEnemyCommand{.Target = enemy, .Damage = INT64_MAX});
    EXPECT_EQ(enemy->CurrentHp.Value(), 0);
    EXPECT_FALSE(enemy->IsAlive.Value());
    ASSERT_EQ(died.size(), 1u);
    EXPECT_EQ(died[0].ConfigId, 42);
    EXPECT_EQ(died[0].MineralReward, 7);
    EXPECT_EQ(died[0].InstanceId, 9);
    EXPECT_TRUE(died[0].IsBoss);
    EXPECT_TRUE(died[0].IsActualKill);
    EXPECT_EQ(log.Names, (std::vector<std::string>{"EnemyDiedMessage (safe)"}));

    // The dead enemy can still be described, because the test holds its own reference to the
    // model.
    const auto attacker = BunkerAttackerInfo::From(*enemy, BunkerHitKind::BossCharge);
    EXPECT_EQ(attacker.InstanceId, 9);
    EXPECT_EQ(attacker.HitKind, BunkerHitKind::BossCharge);
}

TEST_F(DamageEnemyCommandTest, AnEnemyTurnedByMindControlDiesWithoutASecondMessage)
{
    auto enemy = std::make_shared<EnemyModel>(Enemy(10));
    // The claimed reward marks this enemy as already accounted for. It still dies, but its death
    // must not be announced again.
    enemy->IsRewardClaimed = true;
    commands.ExecuteCommand(DamageEnemyCommand{.Target = enemy, .Damage = 10});
    EXPECT_FALSE(enemy->IsAlive.Value());
    EXPECT_TRUE(log.Names.empty());
}

// The enemy's view lets its model go when it hears the death, in the middle of the command.
class ReleasingView
{
public:
    explicit ReleasingView(Tavrik::Services::IMessageBrokerService& broker)
    {
        // The broker calls OnDied() while the damage command is still running.
        broker.Subscribe<EnemyDiedMessage>({this, &ReleasingView::OnDied});
    }
    const Engine::LifetimeToken& Lifetime() const { return _lifetime; }
    std::shared_ptr<EnemyModel> Model;

private:
    // Gives up the view's reference in the middle of the publish, so the command must not rely on
    // this one to keep its target alive.
    void OnDied(const EnemyDiedMessage&) { Model.reset(); }
    Engine::LifetimeToken _lifetime;
};

TEST_F(DamageEnemyCommandTest, ADeathHandlerMayReleaseTheTarget)
{
    ReleasingView view(log);
    view.Model = std::make_shared<EnemyModel>(Enemy(10));
    // Watches the enemy without keeping it alive. Once the command is done, an expired pointer
    // proves that nobody still holds the model.
    std::weak_ptr<EnemyModel> watch = view.Model;
    commands.ExecuteCommand(DamageEnemyCommand{.Target = view.Model, .Damage = 10});
    EXPECT_FALSE(view.Model);
    EXPECT_TRUE(watch.expired());
}

} // namespace
} // namespace Quellmark
