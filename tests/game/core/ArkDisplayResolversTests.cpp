/*
 * Checks which numbers the display resolvers read when no Ark run is on. Player rows and Ark rows
 * share ids but hold different values, and the fake services report a level and skill total that
 * would shift the result if they were used. The resolvers are made from the bound services and the
 * configs, asked for one unit and one sub-skill, and then shown to have left the service locator
 * unchanged.
 */
#include "game/core/ArkDisplayResolvers.h"

#include "framework/data/ConfigsProvider.h"
#include "framework/services/MainInstaller.h"
#include "game/contracts/ServiceBinder.h"
#include "game/contracts/ServiceLifetimes.h"
#include "game/contracts/battle/IUnitStatsResolver.h"
#include "game/contracts/battle/IUnitSubSkillStatsResolver.h"
#include "game/data/configs/ArkBattleConfigs.h"
#include "game/data/configs/UnitConfigs.h"
#include "game/modes/ark/ArkBattleFakes.h"
#include "game/modes/ark/battle/ArkCardEffectContext.h"
#include "game/modes/ark/stats/IArkStatService.h"
#include "support/CollectionFakes.h"

#include <gtest/gtest.h>

namespace Quellmark::Core::Composition {
namespace {

using Tavrik::Services::MainInstaller;

// Level 7 has a row with a 60 percent damage bonus below, so a resolver that used the player's
// level would miss the expected 75.
class SeventhLevelUnits final : public ::Testing::NeutralUnitCollection
{
public:
    std::int32_t GetUnitLevel(std::int32_t) const override { return 7; }
};

// A total far from the tech power of 3, so that mixing up the two multipliers shows in the result.
class FortySkillLevels final : public ::Testing::NeutralSkillCollection
{
public:
    std::int32_t GetTotalSkillLevel() const override { return 40; }
};

class TechPowerThree final : public Modes::IArkStatService
{
public:
    std::int32_t UpgradeLevel() const override { return 1; }
    std::int32_t TechPower() const override { return 3; }
    std::int32_t ModuleTechPowerBonus() const override { return 0; }
    std::int32_t BunkerMaxHp() const override { return 1000; }
};

// The card texts of the lobby read a unit and its sub-skills through the display resolvers: with no run
// on they show the Ark run's numbers, while the resolvers of a battle keep the player's own.
TEST(ArkDisplayResolversTest, OutsideARunTheTextsShowTheArkRowsAtLevelOneAndTheTechPower)
{
    Tavrik::DataExtensions::ConfigsProvider configs;
    // The player's row has damage 10 and the Ark row 25 under the same id 4, so the resolved
    // damage tells which table was read.
    UnitConfig snowbee;
    snowbee.Id = 4;
    snowbee.BaseDamage = 10;
    ::Testing::PutArkRows<UnitConfig>(configs, {snowbee}, [](const UnitConfig& r) { return r.Id; });
    ArkUnitConfig arkSnowbee;
    arkSnowbee.Id = 4;
    arkSnowbee.BaseDamage = 25;
    ::Testing::PutArkRows<ArkUnitConfig>(configs, {arkSnowbee}, [](const ArkUnitConfig& r) { return r.Id; });
    // The level 1 row keeps its default damage bonus; the level 7 row is there to be passed over.
    UnitLevelConfig first;
    first.Id = 1;
    UnitLevelConfig seventh;
    seventh.Id = 7;
    seventh.DamageMultPercent = 60;
    ::Testing::PutArkRows<UnitLevelConfig>(configs, {first, seventh}, [](const UnitLevelConfig& r) { return r.Id; });
    // Id 4003 is in both sub-skill tables, with probability 10 for the player and 30 for Ark.
    UnitSubSkillConfig icicle;
    icicle.Id = 4003;
    icicle.Probability = 10;
    ::Testing::PutArkRows<UnitSubSkillConfig>(configs, {icicle}, [](const UnitSubSkillConfig& r) { return r.Id; });
    ArkUnitSubSkillConfig arkIcicle;
    arkIcicle.Id = 4003;
    arkIcicle.Probability = 30;
    ::Testing::PutArkRows<ArkUnitSubSkillConfig>(configs, {arkIcicle},
                                                 [](const ArkUnitSubSkillConfig& r) { return r.Id; });

    // The four services are bound before Make is called, since it is handed the binder to get them
    // from. The binding count checked at the end is these four.
    Contracts::ServiceLifetimes lifetimes;
    Contracts::ServiceBinder bind(lifetimes, {});
    bind.BindService<Contracts::IArkCardEffectContext>(
        std::make_shared<Modes::ArkCardEffectContext>(std::make_shared<Modes::ArkCardEffectRegistry>(configs)));
    bind.BindService<IUnitCollectionService>(std::make_shared<SeventhLevelUnits>());
    bind.BindService<ISkillCollectionService>(std::make_shared<FortySkillLevels>());
    bind.BindService<Modes::IArkStatService>(std::make_shared<TechPowerThree>());

    const auto display = ArkDisplayResolvers::Make(bind, configs, nullptr);
    // ASSERT stops the test here, because the lines below dereference both resolvers.
    ASSERT_TRUE(display.Units);
    ASSERT_TRUE(display.SubSkills);
    // The Ark row's 25 at level 1 (no level bonus) times the tech power in place of the 40 skill levels.
    EXPECT_FLOAT_EQ(display.Units->Resolve(4).BaseDamage, 75);
    EXPECT_FLOAT_EQ(display.SubSkills->TryGetEffective(4003)->Probability, 30);
    // None of them is bound: the locator keeps what the battle reads.
    EXPECT_EQ(lifetimes.BindingOrder().size(), 4u);
    // The battle's resolver type must stay unresolved: were the display resolver bound under it, a
    // battle would read Ark display numbers.
    EXPECT_FALSE(MainInstaller::TryResolve<IUnitStatsResolver>().has_value());
    // The locator is reached through static calls, so it is emptied to keep these bindings from
    // later tests in the same process.
    MainInstaller::Clean();
}

} // namespace
} // namespace Quellmark::Core::Composition
