/*
 * Checks the two resolvers that wrap plain ones and add the Horde upgrades to their results. The
 * stubs below return fixed stats, settable percents and a session that can be switched on and off,
 * so a changed number can only come from the wrapper. Each test asks the same wrapper both inside
 * and outside a run: outside, the plain values come through untouched. Inside, the skill type of a
 * unit or the id of a sub-skill decides which value is scaled.
 */
#include "engine/core/Error.h"
#include "framework/data/ConfigsProvider.h"
#include "game/battle/support/SwitchedHorde.h"
#include "game/battle/units/subskills/UnitSubSkillStatsResolver.h"
#include "game/contracts/modes/IHordeSessionState.h"
#include "game/data/configs/UnitConfigs.h"
#include "game/data/support/HordeStubs.h"
#include "game/modes/horde/HordeUnitStatsResolver.h"
#include "game/modes/horde/HordeUnitSubSkillStatsResolver.h"

#include <gtest/gtest.h>

#include <map>

namespace Quellmark {
namespace {

// Every unit at base damage 100, speed 1 and a tick interval factor of 1.
class PlainStats final : public IUnitStatsResolver
{
public:
    // The id is ignored, so differences between units in the test come from the resolver that
    // wraps this one. The tick interval factor is left at its default.
    EffectiveUnitStats Resolve(std::int32_t) override
    {
        EffectiveUnitStats stats;
        stats.BaseDamage = 100;
        stats.MoveSpeed = 1;
        stats.HealPercent = 10;
        return stats;
    }
    EffectiveUnitStats ResolveAtUnitLevel(std::int32_t id, std::int32_t) override { return Resolve(id); }
    // An odd number of its own, so the test can tell that the delta is passed on unscaled even
    // during a run.
    std::int32_t GetUpgradeDamageDelta(std::int32_t) override { return 7; }
    UnitDamageBreakdown GetDamageBreakdown(std::int32_t) override { return {}; }
    UnitDamageBreakdown GetDamageBreakdown(std::int32_t, std::int32_t) override { return {}; }
    UnitDamageBreakdown GetDamageBreakdown(std::int32_t, std::int32_t, std::int32_t) override { return {}; }
};

// Percents by upgrade type, with 0 for a type that is not in the map. Tests write Values directly
// and may change it between two calls to the resolver.
class Percents final : public ::Testing::HordeUpgradesStub
{
public:
    std::map<HordeUpgradeType, float> Values;
    float GetCumulativeEffectPercent(HordeUpgradeType type) const override
    {
        auto found = Values.find(type);
        return found == Values.end() ? 0.0f : found->second;
    }
};

// A session switched by writing Active. Begin and End do nothing here, so calling them does not
// start or stop a run.
class Session final : public Contracts::IHordeSessionState
{
public:
    bool Active = false;
    bool IsActive() const override { return Active; }
    std::int32_t ThemeId() const override { return 1; }
    std::int32_t Difficulty() const override { return 1; }
    std::int32_t StageConfigId() const override { return 101; }
    Contracts::HordeRunCounters& Counters() override { return _counters; }
    void Begin(std::int32_t, std::int32_t, std::int32_t) override {}
    void End(bool) override {}
    std::optional<Contracts::HordeRunSnapshot> TryConsumeEndedRun() override { return std::nullopt; }
    void MarkReturnToHordeLobby() override {}
    bool TryConsumeReturnToHordeLobby() override { return false; }

private:
    Contracts::HordeRunCounters _counters;
};

TEST(HordeUnitStatsResolverTest, TheUpgradesScaleByTheUnitsKindOnlyInAHordeRun)
{
    Tavrik::DataExtensions::ConfigsProvider configs;
    // One unit for each kind the resolver tells apart: a burner, a healer and one that simply
    // deals damage.
    std::vector<UnitConfig> units(3);
    units[0].Id = 1;
    units[0].SkillType = UnitSkillType::BurnDamageAndReapply;
    units[1].Id = 2;
    units[1].SkillType = UnitSkillType::BunkerHeal;
    units[2].Id = 3;
    units[2].SkillType = UnitSkillType::ChainLightningOrbs;
    configs.AddConfigs<UnitConfig>([](const UnitConfig& row) { return row.Id; }, units);
    Session session;
    Percents percents;
    percents.Values = {{HordeUpgradeType::Unit, 50}, {HordeUpgradeType::Speed, 50}};
    HordeUnitStatsResolver resolver(std::make_shared<PlainStats>(), &session, &percents, &configs);

    EXPECT_FLOAT_EQ(resolver.Resolve(3).BaseDamage, 100) << "outside a Horde run";
    session.Active = true;
    // 100 * (1 + 50 / 100) = 150, and in the same way speed 1 becomes 1.5. The tick interval of
    // this unit stays at 1, since its skill type is not the burning one.
    EXPECT_FLOAT_EQ(resolver.Resolve(3).BaseDamage, 150);
    EXPECT_FLOAT_EQ(resolver.Resolve(3).MoveSpeed, 1.5f);
    EXPECT_FLOAT_EQ(resolver.Resolve(3).AttackTickIntervalMul, 1);
    // For the burner the speed percent shortens the interval by subtraction: 1 - 0.5 = 0.5, where
    // a division by 1.5 would give about 0.67.
    EXPECT_FLOAT_EQ(resolver.Resolve(1).AttackTickIntervalMul, 0.5f);
    EXPECT_FLOAT_EQ(resolver.Resolve(2).BaseDamage, 100) << "a healer heals more instead";
    // The unit percent goes to the heal and not to the damage: 10 * 1.5 = 15.
    EXPECT_FLOAT_EQ(resolver.Resolve(2).HealPercent, 15);
    // A table that lacks just this id leaves the unit unscaled, unlike the empty provider further
    // down, which throws.
    EXPECT_FLOAT_EQ(resolver.Resolve(99).BaseDamage, 100) << "a unit without a row";
    EXPECT_EQ(resolver.GetUpgradeDamageDelta(3), 7);
    // Subtracting 150 percent would give 1 - 1.5 = -0.5, a negative interval, so the result is
    // held at the lower limit. The new percent takes effect at once, without a new resolver.
    percents.Values[HordeUpgradeType::Speed] = 150;
    EXPECT_FLOAT_EQ(resolver.Resolve(1).AttackTickIntervalMul, HordeUnitStatsResolver::MinAttackTickIntervalMul);

    // Without the unit table the run cannot tell a unit's kind: that is the provider's failure, not a
    // unit left unscaled in silence. Outside a run the table is not asked.
    Tavrik::DataExtensions::ConfigsProvider empty;
    // The session is still active at this point, which is what makes the next call look for the
    // table.
    HordeUnitStatsResolver bare(std::make_shared<PlainStats>(), &session, &percents, &empty);
    EXPECT_THROW(bare.Resolve(3), Engine::KeyNotFoundError);
    session.Active = false;
    EXPECT_FLOAT_EQ(bare.Resolve(3).BaseDamage, 100);
}

// In a Horde run the unit upgrades raise the medic's bunker heal by their percent, and nothing else.
TEST(SubSkillStats, AHordeRunRaisesOnlyTheMedicsBunkerHeal)
{
    struct UnitUpgradePercent final : ::Testing::HordeUpgradesStub
    {
        float GetCumulativeEffectPercent(HordeUpgradeType type) const override
        {
            return type == HordeUpgradeType::Unit ? 25.0f : 0.0f;
        }
    } percent;
    Tavrik::DataExtensions::ConfigsProvider configs;
    // Both rows get the same heal of 4, so only their ids can explain a different result.
    std::vector<UnitSubSkillConfig> rows(2);
    rows[0].Id = UnitSubSkillIds::MedicLv3BunkerHeal;
    rows[1].Id = UnitSubSkillIds::MedicLv6UnitManaRestore;
    for (auto& row : rows)
        row.HealPercent = 4;
    configs.AddConfigs<UnitSubSkillConfig>([](const UnitSubSkillConfig& row) { return row.Id; }, rows);
    UnitSubSkillStatsResolver plain(configs, nullptr, nullptr);
    ::Testing::SwitchedHorde horde;
    HordeUnitSubSkillStatsResolver rowsInHorde(&plain, &horde, &percent);
    // The same resolver is asked before and after the switch, so the session has to be read at
    // each call and not once at construction. In the run 4 * 1.25 = 5.
    for (const bool active : {false, true})
    {
        horde.Active = active;
        EXPECT_FLOAT_EQ(rowsInHorde.TryGetEffective(UnitSubSkillIds::MedicLv3BunkerHeal)->HealPercent,
                        active ? 5.0f : 4.0f);
        // The overload with a second argument has to scale like the one without it.
        EXPECT_FLOAT_EQ(rowsInHorde.TryGetEffective(UnitSubSkillIds::MedicLv3BunkerHeal, 3)->HealPercent,
                        active ? 5.0f : 4.0f);
        // This row also carries a heal percent but is not the bunker heal, so it stays at 4 in
        // both passes.
        EXPECT_FLOAT_EQ(rowsInHorde.TryGetEffective(UnitSubSkillIds::MedicLv6UnitManaRestore)->HealPercent, 4);
    }
    // A null session is refused when the resolver is built, not at the first lookup.
    EXPECT_THROW(HordeUnitSubSkillStatsResolver(&plain, nullptr, &percent), Engine::ArgumentNullError);
}

} // namespace
} // namespace Quellmark
