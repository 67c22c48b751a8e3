/*
 * Checks how a list of active card effects becomes the modifiers that the bunker, the units and
 * the sub-skills read. Each test rebuilds the context from target, type and value triples, where
 * target 0 is the bunker, and reads the sums back. A rebuild replaces what the previous one left,
 * and Clear brings the neutral answers back.
 */
#include "engine/core/Error.h"
#include "framework/data/ConfigsProvider.h"
#include "game/data/configs/UnitConfigs.h"
#include "game/modes/ark/ArkBattleFakes.h"
#include "game/modes/ark/battle/ArkCardEffectContext.h"

#include <gtest/gtest.h>

namespace Quellmark::Modes {
namespace {

using Type = ArkCardEffectType;

class ArkCardEffectContextTest : public ::testing::Test
{
protected:
    ArkCardEffectContextTest()
    {
        // The context member is built before this body runs, so the registry has to find these
        // rows when it is asked, not when it is created.
        UnitSubSkillConfig heal;
        heal.Id = 5003;
        UnitSubSkillConfig restore;
        restore.Id = 5006;
        restore.FloatParam2 = 4;
        restore.IntParam1 = 2;
        ::Testing::PutArkRows<UnitSubSkillConfig>(configs, {heal, restore},
                                                  [](const UnitSubSkillConfig& row) { return row.Id; });
    }

    void Rebuild(std::vector<ArkActiveCardEffect> effects) { context.RebuildFrom(effects); }

    Tavrik::DataExtensions::ConfigsProvider configs;
    ArkCardEffectContext context{std::make_shared<ArkCardEffectRegistry>(configs)};
};

TEST_F(ArkCardEffectContextTest, NoEffectsAnswerIdentity)
{
    Rebuild({});
    EXPECT_FLOAT_EQ(context.Bunker().DamageMultiplier, 1);
    EXPECT_FALSE(context.Bunker().SteampackEnabled);
    EXPECT_FLOAT_EQ(context.GetUnitCommon(3).DamageMultiplier, 1);
    EXPECT_TRUE(context.GetGrantedSubSkills(5).empty());
    EXPECT_FALSE(context.SubSkillOverrides().HasAny());
    // The registry is required: a null one is refused in the constructor, not at first use.
    EXPECT_THROW(ArkCardEffectContext(nullptr), Engine::ArgumentNullError);
}

TEST_F(ArkCardEffectContextTest, BunkerCardsAddUpAndAreHeldToTheirBounds)
{
    // Equal effects add up before they multiply: 10 + 10 gives 1.2, not 1.21. The trigger card
    // switches the steampack on without an enabling card, and 2.9 shells are cut to 2.
    Rebuild({{0, Type::CommonIncreaseDamage, 10},
             {0, Type::CommonIncreaseDamage, 10},
             {0, Type::BunkerDecreaseSteampackTrigger, 30},
             {0, Type::CommonAddKnockback, 2},
             {0, Type::BunkerIncreaseProjectileCount, 2.9f},
             {0, Type::UnitIncreaseMoveSpeed, 50}});
    EXPECT_FLOAT_EQ(context.Bunker().DamageMultiplier, 1.2f);
    EXPECT_TRUE(context.Bunker().SteampackEnabled);
    EXPECT_FLOAT_EQ(context.Bunker().SteampackTriggerMultiplier, 0.7f);
    EXPECT_FLOAT_EQ(context.Bunker().AddedKnockback, 2);
    EXPECT_EQ(context.Bunker().AddedProjectileCount, 2);

    // A cut of 150% would turn the multiplier to -0.5; it is held at 0.01 so damage stays
    // positive.
    Rebuild({{0, Type::CommonDecreaseDamage, 150}});
    EXPECT_FLOAT_EQ(context.Bunker().DamageMultiplier, 0.01f);
}

TEST_F(ArkCardEffectContextTest, UnitCardsChangeOnlyTheirUnitAndKnockbackIsTheBunkersAlone)
{
    // Percent values become fractions, 25 to 0.25. Values past the limit are held: -5 snowballs
    // end at 0, and a 200% shorter cooldown at 0.01.
    Rebuild({{7, Type::CommonAddKnockback, 2},
             {7, Type::UnitAddCriticalChance, 25},
             {4, Type::SnowbeeAddSnowballCount, -5},
             {4, Type::CommonDecreaseCooltime, 200}});
    EXPECT_FLOAT_EQ(context.Bunker().AddedKnockback, 0);
    EXPECT_FLOAT_EQ(context.GetUnitCommon(7).CriticalChanceAdd, 0.25f);
    EXPECT_EQ(context.GetUnitCommon(4).SnowballCountAdd, 0);
    EXPECT_FLOAT_EQ(context.GetUnitCommon(4).CooldownMultiplier, 0.01f);
    EXPECT_FLOAT_EQ(context.GetUnitCommon(1).CriticalChanceAdd, 0);
}

TEST_F(ArkCardEffectContextTest, SubSkillsAreGrantedByRowAndOverriddenForWhoeverHasThem)
{
    // The grant value is cut to a whole id, 5003.7 to 5003, and 4242 is dropped because no row has
    // that id.
    Rebuild({{5, Type::UnitGrantSubSkill, 5003.7f},
             {5, Type::UnitGrantSubSkill, 4242},
             {5, Type::MedicScaleManaRestoreAmount, 20},
             {9, Type::MedicScaleManaRestoreAmount, 30},
             {0, Type::KeycatScaleClawDamage, 50}});
    EXPECT_EQ(context.GetGrantedSubSkills(5), (tsl::ordered_set<std::int32_t>{5003}));
    UnitSubSkillConfig restore;
    restore.Id = 5006;
    restore.FloatParam2 = 4;
    restore.IntParam1 = 2;
    const auto changed = context.SubSkillOverrides().ApplyTo(restore);
    // Overrides from units 5 and 9 land in one table and add up: 4 * (1 + 0.2 + 0.3) = 6. The
    // integer parameter is left alone.
    EXPECT_FLOAT_EQ(changed.FloatParam2, 6);
    EXPECT_EQ(changed.IntParam1, 2);
    // A claw card on the bunker reaches the bunker's table, which has no claw.
    EXPECT_EQ(context.SubSkillOverrides().Find(11003), nullptr);

    context.Clear();
    EXPECT_TRUE(context.GetGrantedSubSkills(5).empty());
    // After Clear the same row passes through unchanged.
    EXPECT_FLOAT_EQ(context.SubSkillOverrides().ApplyTo(restore).FloatParam2, 4);
}

} // namespace
} // namespace Quellmark::Modes
