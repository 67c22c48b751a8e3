/*
 * Checks the small state objects through which weapons pass their bonuses on, and the stats
 * resolver that applies a matched weapon's bonuses to a unit. The matched state is filled by
 * Register under a unit id and grants bonuses after SetActive; the resolver reads it on each
 * Resolve and adds to what the inner resolver returned. No runtime or battle is needed, so the
 * tests set the states by hand.
 */
#include "game/battle/weapons/NullCriticalProvider.h"
#include "game/battle/weapons/UnitMatchedWeaponState.h"
#include "game/battle/weapons/UnitMatchedWeaponStatsResolver.h"
#include "game/battle/weapons/WeaponCombatStates.h"

#include "engine/core/Error.h"

#include <gtest/gtest.h>

namespace Quellmark {
namespace {

Contracts::UnitMatchedWeaponSnapshot Weapon(std::array<std::string, 3> keys, std::array<float, 3> values,
                                            bool densest = false)
{
    // The weapon id plays no part in the lookups below; they go by the unit id given to Register.
    return {.WeaponId = 9, .EffectKeys = std::move(keys), .Values = values, .UsesDensestCenter = densest};
}

// Answers a unit of base damage 10 and detect range 2 for every id.
class FixedStats final : public IUnitStatsResolver
{
public:
    EffectiveUnitStats Resolve(std::int32_t) override { return Stats(); }
    EffectiveUnitStats ResolveAtUnitLevel(std::int32_t, std::int32_t) override { return Stats(); }
    // A value of its own, so the test can tell that the resolver hands this call on unchanged.
    std::int32_t GetUpgradeDamageDelta(std::int32_t) override { return 3; }
    UnitDamageBreakdown GetDamageBreakdown(std::int32_t) override { return {}; }
    UnitDamageBreakdown GetDamageBreakdown(std::int32_t, std::int32_t) override { return {}; }
    UnitDamageBreakdown GetDamageBreakdown(std::int32_t, std::int32_t, std::int32_t) override { return {}; }

    static EffectiveUnitStats Stats()
    {
        EffectiveUnitStats stats;
        stats.BaseDamage = 10;
        stats.DetectRange = 2;
        return stats;
    }
};

TEST(WeaponCombatStateTest, AnInactiveAegisKeepsNoRateAndResetsClearEveryState)
{
    AegisCombatState aegis;
    // The rate passed along with `false` is dropped, so a reader of the rate alone gets no
    // reduction from a shield that is down.
    aegis.SetActive(false, 0.9f);
    EXPECT_FALSE(aegis.IsActive());
    EXPECT_EQ(aegis.DamageReductionRate(), 0.0f);
    aegis.SetActive(true, 0.9f);
    EXPECT_EQ(aegis.DamageReductionRate(), 0.9f);
    aegis.Reset();
    EXPECT_FALSE(aegis.IsActive());
    EXPECT_EQ(aegis.DamageReductionRate(), 0.0f);

    MicroCombatState micro;
    micro.SetActive(true);
    micro.SetLowTierDamageBonus(0.5f);
    micro.SetBrittleDamageBonus(0.25f);
    micro.Reset();
    EXPECT_FALSE(micro.Active());
    // Both bonuses were positive, so the sum is zero only when Reset has cleared the two of them.
    EXPECT_EQ(micro.LowTierDamageBonus() + micro.BrittleDamageBonus(), 0.0f);

    OverdriveCombatState overdrive;
    overdrive.SetCritChanceBonus(0.1f);
    overdrive.SetCritDamageBonus(0.5f);
    EXPECT_EQ(overdrive.CritChanceBonus(), 0.1f);
    overdrive.Reset();
    EXPECT_EQ(overdrive.CritChanceBonus() + overdrive.CritDamageBonus(), 0.0f);

    auto roll = NullCriticalProvider().RollCritical(SkillId{}, 1);
    EXPECT_FALSE(roll.IsCritical);
    EXPECT_EQ(roll.DamageMultiplier, 0.0f);
}

// A repeated key is not summed: the first entry gives 0.2, not 0.7 or 0.9. A key the weapon lacks
// gives 0.
TEST(WeaponCombatStateTest, AMatchedWeaponGrantsItsFirstMatchingKeyOnlyWhileActive)
{
    UnitMatchedWeaponState state;
    state.Register(
        4, Weapon({"UnitDamageBonusRate", "UnitDamageBonusRate", "DetectRangeBonus"}, {0.2f, 0.7f, 1.5f}, true));
    EXPECT_FALSE(state.IsActive(4));
    EXPECT_EQ(state.GetBonus(4, "UnitDamageBonusRate"), 0.0f);
    EXPECT_TRUE(state.UsesDensestCenter(4)) << "answered while inactive";

    state.SetActive(4, true);
    EXPECT_EQ(state.GetBonus(4, "UnitDamageBonusRate"), 0.2f);
    EXPECT_EQ(state.GetBonus(4, "DetectRangeBonus"), 1.5f);
    EXPECT_EQ(state.GetBonus(4, "CooldownReductionRate"), 0.0f);

    // Registering a unit again replaces its weapon as a whole, so the old damage key is gone even
    // after the new one is activated.
    state.Register(4, Weapon({"CooldownReductionRate", "", ""}, {0.3f, 0, 0}));
    EXPECT_FALSE(state.IsActive(4)) << "a second registration starts inactive";
    EXPECT_FALSE(state.UsesDensestCenter(4));
    state.SetActive(4, true);
    EXPECT_EQ(state.GetBonus(4, "UnitDamageBonusRate"), 0.0f);
    EXPECT_EQ(state.GetBonus(4, "CooldownReductionRate"), 0.3f);

    // Activating a unit without a weapon is ignored and leaves no entry behind that counts as
    // active.
    state.SetActive(5, true);
    EXPECT_FALSE(state.IsActive(5)) << "unregistered";
    state.Unregister(4);
    EXPECT_FALSE(state.IsActive(4));
}

TEST(WeaponCombatStateTest, TheStatsResolverAddsTheActiveWeaponsDamageAndRange)
{
    auto inner = std::make_shared<FixedStats>();
    // The resolver holds a plain pointer to the state. Declared first, the state is destroyed
    // last.
    UnitMatchedWeaponState state;
    UnitMatchedWeaponStatsResolver resolver(inner, &state);
    state.Register(1, Weapon({"UnitDamageBonusRate", "DetectRangeBonus", ""}, {0.5f, 1.0f, 0}));
    // An active weapon with zero values must leave the stats as they were.
    state.Register(2, Weapon({"UnitDamageBonusRate", "DetectRangeBonus", ""}, {0, 0, 0}));

    EXPECT_EQ(resolver.Resolve(1).BaseDamage, 10) << "inactive";
    state.SetActive(1, true);
    state.SetActive(2, true);
    auto boosted = resolver.Resolve(1);
    // The damage bonus is a rate and the range bonus is a plain amount: 10 * (1 + 0.5) = 15, and 2
    // + 1 = 3.
    EXPECT_EQ(boosted.BaseDamage, 15);
    EXPECT_EQ(boosted.DetectRange, 3.0f);
    EXPECT_EQ(resolver.Resolve(2).BaseDamage, 10);
    EXPECT_EQ(resolver.ResolveAtUnitLevel(1, 3).BaseDamage, 10) << "other levels pass through";
    EXPECT_EQ(resolver.GetUpgradeDamageDelta(1), 3);

    // Both the inner resolver and the state are required, and a null is refused at construction
    // rather than at the first Resolve.
    EXPECT_THROW(UnitMatchedWeaponStatsResolver(nullptr, &state), Engine::ArgumentNullError);
    EXPECT_THROW(UnitMatchedWeaponStatsResolver(inner, nullptr), Engine::ArgumentNullError);
}

} // namespace
} // namespace Quellmark
