/*
 * Checks how DebuffService applies, ticks, expires and removes debuffs on enemies. Applying puts a
 * pooled instance into the enemy's container; ticking advances it, sends burn and electrocute
 * damage through the combat service as payloads, and gives the instance back when it ends.
 * HpCombat closes the loop: a tick can kill, and its OnKill hook then removes the enemy's debuffs
 * while the service is still ticking them. The tests watch the pool's idle count, the shared count
 * of mind controls and the recorded texts to catch an instance lost, returned twice or counted
 * wrongly.
 */
#include "game/battle/debuffs/DebuffService.h"
#include "game/platform/localization/LocalizationKeys.h"

#include "../enemies/EnemyBattleFixture.h"
#include "game/battle/damage/ICombatService.h"
#include "game/battle/support/EffectRecorders.h"
#include "game/data/models/EnemyModel.h"
#include "game/data/spawn/EnemySpawnRecords.h"
#include "game/data/types/DamagePayload.h"
#include "game/platform/FakeLocalization.h"

#include <gtest/gtest.h>

#include <functional>

namespace Quellmark {
namespace {

// Lowers hit points by the payload's raw damage and records each hit; `OnKill` runs when a hit kills.
class HpCombat final : public ICombatService
{
public:
    std::vector<DamagePayload> Payloads;
    std::function<void(EnemyModel&)> OnKill;

    // The overloads other than the payload one deal and record nothing, so a tick sent through
    // them would show up as a missing payload.
    std::int32_t ApplyDirectDamage(std::shared_ptr<EnemyModel>, std::int32_t) override { return 0; }
    std::int32_t ApplyDirectDamage(std::shared_ptr<EnemyModel>, std::int32_t, std::optional<ElementType>) override
    {
        return 0;
    }
    std::int32_t ApplyDirectDamage(std::shared_ptr<EnemyModel>, const AttackContext&) override { return 0; }
    std::int32_t ApplyDirectDamage(std::shared_ptr<EnemyModel> target, const DamagePayload& payload) override
    {
        Payloads.push_back(payload);
        const auto damage = static_cast<std::int32_t>(payload.BaseDamage);
        // Stops at 0, so the test for a kill below can compare with exactly 0.
        target->CurrentHp.SetValue(std::max<std::int64_t>(0, target->CurrentHp.Value() - damage));
        if (target->CurrentHp.Value() == 0 && target->IsAlive.Value())
        {
            // Cleared before the hook runs, so OnKill sees an enemy that is already dead, and a
            // later hit on it does not run the hook again.
            target->IsAlive.SetValue(false);
            if (OnKill)
                OnKill(*target);
        }
        return damage;
    }
    void ApplyEnemyAttack(std::int32_t, Engine::Vector2, BunkerAttackerInfo) override {}
    std::int32_t ApplyEnemyVsEnemyAttack(std::shared_ptr<EnemyModel>, std::int32_t, std::int32_t) override { return 0; }
};

struct Shape
{
    std::int64_t Hp = 1000;
    bool IsBoss = false;
    float Weight = 1;
    bool StunImmune = false;
    bool KnockbackImmune = false;
};

// The instance id tells enemies apart for the immune-label cooldown, so enemies meant to be
// distinct need different ids.
std::shared_ptr<EnemyModel> Enemy(Shape shape = {}, std::int32_t instanceId = 1)
{
    ScaledEnemyData data;
    data.ConfigId = 3;
    data.Hp = shape.Hp;
    data.IsBoss = shape.IsBoss;
    data.Weight = shape.Weight;
    data.StunImmune = shape.StunImmune;
    data.KnockbackImmune = shape.KnockbackImmune;
    auto model = std::make_shared<EnemyModel>(data);
    model->InstanceId = instanceId;
    return model;
}

class DebuffServiceTest : public testing::Test
{
protected:
    DebuffServiceTest()
    {
        // The constructor body runs after Service has been built, so these texts are there because
        // labels are looked up when shown, not at construction.
        Localization.Texts[LocalizationKeys::FloatingTextStunImmune] = "Stun Immune";
        Localization.Texts[LocalizationKeys::FloatingTextMiss] = "Miss";
    }

    HpCombat Combat;
    Testing::RecordingTexts Texts;
    Testing::RecordingVfx Vfx;
    ::Testing::FakeLocalization Localization;
    // The service's clock, read through the lambda on each call. It moves when a test sets it;
    // TickDebuffs takes its own time step and leaves it alone.
    float Now = 0;
    // Declared last because it refers to the members above, which must be built before it and
    // outlive it.
    DebuffService Service{Combat, &Texts, &Localization, &Vfx, [this] { return Now; }};
};

TEST_F(DebuffServiceTest, TheLastApplicationWinsEvenWhenWeaker)
{
    auto enemy = Enemy();
    Service.ApplyDebuff(*enemy, DebuffType::Slow, 3, 0.5f, {});
    Service.ApplyDebuff(*enemy, DebuffType::Slow, 1, 0.2f, {});
    // 1 - 0.2: the weaker slow has replaced the 0.5, and its one second has replaced the three, so
    // 0.6 s and 0.4 s together end it.
    EXPECT_FLOAT_EQ(enemy->Debuffs.GetSlowMultiplier(), 0.8f);
    EXPECT_EQ(enemy->Debuffs.ActiveCount(), 1);
    Service.TickDebuffs(*enemy, {}, 0.6f);
    EXPECT_TRUE(enemy->Debuffs.Has(DebuffType::Slow));
    Service.TickDebuffs(*enemy, {}, 0.4f);
    EXPECT_FALSE(enemy->Debuffs.Has(DebuffType::Slow));
    EXPECT_EQ(enemy->Debuffs.ActiveCount(), 0);
    EXPECT_EQ(Service.Pool().IdleCount(), DebuffService::PrewarmCount) << "the instance went back";
}

TEST_F(DebuffServiceTest, BurnTicksTakeAFractionOfMaximumHealth)
{
    struct Case
    {
        Shape Enemy;
        float Value;
        std::int32_t Tick;
    };
    // A boss takes a tenth: 250 becomes 25. Ten hit points at 0.02 give 0.2, raised to 1. The last
    // row is 19 and not 20 because 0.02 as a float lies a hair below a fiftieth and the product is
    // truncated; rounding it to float first would give 20.
    for (const Case& c : {Case{{.Hp = 1000}, 0.25f, 250}, Case{{.Hp = 1000, .IsBoss = true}, 0.25f, 25},
                          Case{{.Hp = 10}, 0.02f, 1}, Case{{.Hp = 1000}, 0.02f, 19}})
        EXPECT_EQ(DebuffService::BurnTickDamage(*Enemy(c.Enemy), c.Value), c.Tick) << c.Value << " on " << c.Enemy.Hp;
    EXPECT_EQ(DebuffService::ElectrocuteTickDamage(0.5f), 1);
    // Infinity cannot be converted to an integer, so it falls back to the minimum of 1.
    EXPECT_EQ(DebuffService::ElectrocuteTickDamage(std::numeric_limits<float>::infinity()), 1);
    EXPECT_EQ(DebuffService::ElectrocuteTickDamage(7.9f), 7);
}

TEST_F(DebuffServiceTest, ABurnDealsItsLastTickOnTheFrameThatEndsIt)
{
    auto enemy = Enemy({.Hp = 100000});
    Service.ApplyDebuff(*enemy, DebuffType::Burn, 2, 0.25f, {});
    // Four half-second frames fill the two seconds, with ticks due at 1 s and 2 s. The second
    // falls on the frame where the burn expires, so ticks must be dealt before expiry removes it.
    for (int frame = 0; frame < 4; ++frame)
        Service.TickDebuffs(*enemy, {}, 0.5f);
    EXPECT_EQ(Combat.Payloads.size(), 2);
    EXPECT_FALSE(enemy->Debuffs.Has(DebuffType::Burn));
    ASSERT_FALSE(Combat.Payloads.empty());
    EXPECT_TRUE(Combat.Payloads[0].BypassPlayerBonuses);
    // A quarter of the 100000 maximum hit points.
    EXPECT_EQ(Texts.Shown[0], "25000/FireDamage/tinted");

    auto other = Enemy({.Hp = 100000}, 2);
    Service.ApplyDebuff(*other, DebuffType::Burn, 10, 0.01f, {});
    // 2.5 s hold two whole ticks, which bring the payloads from 2 to 4, and the 0.5 s left over
    // stay in the accumulator.
    Service.TickDebuffs(*other, {}, 2.5f);
    EXPECT_EQ(Combat.Payloads.size(), 4) << "one long frame deals both ticks";
    EXPECT_FLOAT_EQ(other->Debuffs.Get(DebuffType::Burn)->TickAccumulator, 0.5f);
}

TEST_F(DebuffServiceTest, AnElectrocuteOfNoValueStrengthensThunderButNeverTicks)
{
    auto enemy = Enemy();
    Service.ApplyDebuff(*enemy, DebuffType::Electrocute, 3, 0, {});
    // Long enough for a tick, so the empty records show that a value of 0 is skipped rather than
    // raised to the minimum of 1.
    Service.TickDebuffs(*enemy, {}, 1.5f);
    EXPECT_FLOAT_EQ(enemy->Debuffs.GetElectrocutedThunderMultiplier(), 1.3f);
    EXPECT_TRUE(Combat.Payloads.empty());
    EXPECT_TRUE(Vfx.Spawns.empty());

    Service.ApplyDebuff(*enemy, DebuffType::Electrocute, 3, 12, {});
    Service.TickDebuffs(*enemy, {4, 5}, 1);
    // Once the value is 12, one second gives one tick, with its effect and its text.
    ASSERT_EQ(Vfx.Spawns.size(), 1);
    EXPECT_EQ(Vfx.Spawns[0].Key, DebuffService::ElectrocuteTickEffect);
    EXPECT_EQ(Texts.Shown, std::vector<std::string>{"12/ThunderDamage"});
}

TEST_F(DebuffServiceTest, ImmuneLabelsShowAtMostTwiceASecondPerEnemy)
{
    auto enemy = Enemy({.StunImmune = true, .KnockbackImmune = true});
    auto second = Enemy({.StunImmune = true}, 2);
    Service.ApplyDebuff(*enemy, DebuffType::Stun, 1, 0, {});
    Now = 0.3f;
    Service.ApplyDebuff(*enemy, DebuffType::Stun, 1, 0, {});
    // Same moment, other instance id: the cooldown of the first enemy does not hold this label
    // back.
    Service.ApplyDebuff(*second, DebuffType::Stun, 1, 0, {});
    Now = 0.5f;
    Service.ApplyDebuff(*enemy, DebuffType::Stun, 1, 0, {});
    Service.ApplyDebuff(*enemy, DebuffType::Knockback, 1, 0, {});
    // Shown at 0 and 0.5 s for the first enemy and at 0.3 s for the second. The repeat at 0.3 s
    // falls inside the cooldown, and the refused knockback adds no label of its own.
    EXPECT_EQ(Texts.Shown, (std::vector<std::string>(3, "Stun Immune/Immune")));
    EXPECT_EQ(enemy->Debuffs.ActiveCount(), 0);
}

// A long run meets thousands of immune enemies, each once: the record of their labels keeps only those
// still inside their cooldown, and an enemy met again after it shows its label again.
TEST_F(DebuffServiceTest, TheImmuneLabelsRecordHoldsOnlyTheLabelsStillCoolingDown)
{
    for (std::int32_t id = 1; id <= 1000; ++id)
    {
        Now = 0.1f * static_cast<float>(id);
        Service.ApplyDebuff(*Enemy({.StunImmune = true}, id), DebuffType::Stun, 1, 0, {});
    }
    EXPECT_EQ(Texts.Shown.size(), 1000u);
    // Enemies come 0.1 s apart and a label cools down for 0.5 s, so at most the current one and
    // the five before it can still be on record.
    EXPECT_LE(Service.ImmuneLabelRecords(), 6u);
    Now += 0.5f;
    // A new model under the id used last: the record goes by instance id, and its cooldown has
    // just run out.
    Service.ApplyDebuff(*Enemy({.StunImmune = true}, 1000), DebuffType::Stun, 1, 0, {});
    EXPECT_EQ(Texts.Shown.size(), 1001u);
}

TEST_F(DebuffServiceTest, KnockbackFallsBackToItsDefaultsAndSkipsWeightlessEnemies)
{
    for (const float weight : {1.0f, 3.0f})
    {
        auto enemy = Enemy({.Weight = weight});
        // Zero distance and duration ask for the defaults, 1.5 units over 0.2 s. Weight divides
        // the distance, so weight 3 is pushed 0.5, with an initial speed of 7.5.
        Service.ApplyKnockback(*enemy, {1, 0}, 0, 0);
        const auto push = enemy->Debuffs.Get(DebuffType::Knockback);
        ASSERT_TRUE(push);
        EXPECT_FLOAT_EQ(push->KnockbackTotalDuration, 0.2f);
        // The push decays with the square of the remaining time, so it covers a third of speed × time.
        EXPECT_NEAR(push->KnockbackInitialSpeed * push->KnockbackTotalDuration / 3, 1.5f / weight, 1e-5f);
    }
    auto weightless = Enemy({.Weight = 0});
    // Given a real push, so the refusal comes from the weight of 0, by which the distance could
    // not be divided.
    Service.ApplyKnockback(*weightless, {1, 0}, 2, 1);
    EXPECT_FALSE(weightless->Debuffs.Has(DebuffType::Knockback));
}

TEST_F(DebuffServiceTest, MindControlKeepsItsDamageAndCasterNotBelowZero)
{
    auto enemy = Enemy();
    // The negative damage is accepted and stored as 0 instead of making the call fail.
    EXPECT_TRUE(Service.ApplyMindControl(*enemy, 4, 2, -5, {}, 1107));
    const auto control = enemy->Debuffs.Get(DebuffType::MindControl);
    EXPECT_EQ(control->MindControlAttackDamage, 0);
    EXPECT_EQ(control->MindControlCasterUnitConfigId, 1107);
    EXPECT_TRUE(enemy->Debuffs.IsAttackDisabled());

    enemy->IsAlive.SetValue(false);
    EXPECT_FALSE(Service.ApplyMindControl(*enemy, 4, 2, 5, {}, 1107));
}

// Every way the service sets or ends a control moves the count of controls held, once.
TEST_F(DebuffServiceTest, TheControlsHeldFollowEachControlAppliedRefreshedExpiredOrRemoved)
{
    // The count is static and shared by all containers, so the test compares against its starting
    // value instead of zero.
    const auto base = DebuffContainer::MindControlsHeld();
    auto enemy = Enemy();
    auto other = Enemy({}, 2);
    EXPECT_TRUE(Service.ApplyMindControl(*enemy, 1, 1, 5, {}, 6));
    // Refreshing a control already held must not count again: three successful calls leave two
    // controls.
    EXPECT_TRUE(Service.ApplyMindControl(*enemy, 2, 1, 5, {}, 6));
    EXPECT_TRUE(Service.ApplyMindControl(*other, 1, 1, 5, {}, 6));
    Service.ApplyDebuff(*other, DebuffType::Burn, 0.5f, 0.01f, {});
    EXPECT_EQ(DebuffContainer::MindControlsHeld(), base + 2);
    Service.TickDebuffs(*other, {}, 0.6f);
    EXPECT_EQ(DebuffContainer::MindControlsHeld(), base + 2) << "only the burn ran out";
    // 0.6 + 0.5 s pass the control's one second.
    Service.TickDebuffs(*other, {}, 0.5f);
    EXPECT_EQ(DebuffContainer::MindControlsHeld(), base + 1) << "the control ran out";
    Service.TickDebuffs(*enemy, {}, 1.5f);
    EXPECT_EQ(DebuffContainer::MindControlsHeld(), base + 1) << "refreshed to two seconds";
    Service.RemoveAllDebuffs(*enemy);
    EXPECT_EQ(DebuffContainer::MindControlsHeld(), base);

    // A burn's last tick kills a controlled enemy, and its death takes every debuff off it.
    Combat.OnKill = [this](EnemyModel& killed) { Service.RemoveAllDebuffs(killed); };
    auto burning = Enemy({.Hp = 1});
    EXPECT_TRUE(Service.ApplyMindControl(*burning, 5, 1, 5, {}, 6));
    Service.ApplyDebuff(*burning, DebuffType::Burn, 5, 1.0f, {});
    // The single tick of 1 damage kills, and OnKill strips the burn and the control from inside
    // this call. The count must drop once, not again when the tick loop resumes.
    Service.TickDebuffs(*burning, {}, 1.0f);
    EXPECT_FALSE(burning->IsAlive.Value());
    EXPECT_EQ(DebuffContainer::MindControlsHeld(), base);
    EXPECT_FALSE(Service.ApplyMindControl(*burning, 5, 1, 5, {}, 6)) << "the fallen are not controlled";
    EXPECT_EQ(DebuffContainer::MindControlsHeld(), base);
}

// The dark priest takes no boss: each one of the shipped rows shows its immunity instead.
TEST_F(DebuffServiceTest, NoShippedBossCanBeMindControlled)
{
    Localization.Texts[LocalizationKeys::FloatingTextMindControlImmune] = "Mind Control Immune";
    const auto configs = Testing::LoadBattleConfigs();
    std::int32_t bosses = 0;
    for (const auto& row : configs->GetConfigsList<EnemyConfig>())
    {
        if (!row.IsBoss)
            continue;
        auto boss = std::make_shared<EnemyModel>(EnemyConfigExtensions::ToScaledData(row));
        // Each boss gets its own instance id. The clock stands still here, so a shared id would
        // let the label cooldown swallow all but the first label and break the count at the end.
        boss->InstanceId = 100 + ++bosses;
        EXPECT_FALSE(Service.ApplyMindControl(*boss, 4, 2, 5, {}, 1107)) << row.Name;
        EXPECT_FALSE(boss->Debuffs.Has(DebuffType::MindControl)) << row.Name;
    }
    EXPECT_GE(bosses, 6) << "the golem king, the five boss kinds and the tutorial's carrier";
    EXPECT_EQ(Texts.Shown.size(), static_cast<std::size_t>(bosses));
}

TEST_F(DebuffServiceTest, ABurnThatKillsLeavesEveryInstanceInOnePlace)
{
    auto enemy = Enemy({.Hp = 10});
    Combat.OnKill = [this](EnemyModel& dead) { Service.RemoveAllDebuffs(dead); };
    Service.ApplyDebuff(*enemy, DebuffType::Burn, 0.5f, 1, {});
    Service.ApplyDebuff(*enemy, DebuffType::Slow, 0.5f, 0.5f, {});
    // The step is longer than both durations, so burn and slow would expire on the same frame in
    // which the kill already returned them to the pool. A second return would push the idle count
    // past PrewarmCount.
    Service.TickDebuffs(*enemy, {}, 3);
    EXPECT_EQ(Combat.Payloads.size(), 1) << "a dead enemy takes no more ticks";
    EXPECT_EQ(enemy->Debuffs.ActiveCount(), 0);
    EXPECT_EQ(Service.Pool().IdleCount(), DebuffService::PrewarmCount) << "no instance was returned twice";
}

TEST_F(DebuffServiceTest, NothingHoldsForNoneOrKindsOutOfRange)
{
    auto enemy = Enemy();
    // Casting lets any number pose as a debuff kind, so both applying and the container's lookups
    // must check the range before using it as an index.
    for (const int raw : {0, 14, -1, 99})
        Service.ApplyDebuff(*enemy, static_cast<DebuffType>(raw), 1, 1, {});
    EXPECT_EQ(enemy->Debuffs.ActiveCount(), 0);
    EXPECT_FALSE(enemy->Debuffs.Has(DebuffType::_Count));
    EXPECT_EQ(enemy->Debuffs.Get(static_cast<DebuffType>(-1)), nullptr);
    Service.ShowMissText({});
    EXPECT_EQ(Texts.Shown, std::vector<std::string>{"Miss/Immune"});
}

TEST(DebuffInstancePoolTest, AFullPoolDropsWhatComesBack)
{
    // No prewarmed instances, so the idle count at the end comes from the returns alone.
    DebuffInstancePool pool(0);
    std::vector<std::shared_ptr<DebuffInstance>> rented;
    // The inclusive bound rents one more than the pool can hold.
    for (std::size_t i = 0; i <= DebuffInstancePool::MaxPoolSize; ++i)
        rented.push_back(pool.Rent(DebuffType::Slow, 1, 0.5f));
    for (auto& instance : rented)
        pool.Return(instance);
    EXPECT_EQ(pool.IdleCount(), DebuffInstancePool::MaxPoolSize);
    // Returned last, when the pool was already full: even the instance that is not kept is reset.
    EXPECT_EQ(rented.back()->Type, DebuffType::None) << "what comes back is cleared";
}

} // namespace
} // namespace Quellmark
