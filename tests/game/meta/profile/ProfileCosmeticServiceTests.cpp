/*
 * Exercises owned, equipped and timed profile cosmetics over one small catalogue of icons and
 * frames. The cosmetic service writes through the command service to the model, and the model
 * keeps its record in the store; the frame effect service reads the same model, so a grant made
 * through one shows in the totals of the other. Time comes from a clock that the tests move by
 * hand. The last test formats the effect line on its own, from a frame row and a localization.
 */
#include "game/meta/profile/ProfileCosmeticService.h"
#include "game/meta/profile/ProfileFrameEffectService.h"
#include "game/meta/profile/ProfileFrameEffectText.h"
#include "game/platform/localization/LocalizationKeys.h"

#include "engine/core/DateTime.h"
#include "framework/data/ConfigsProvider.h"
#include "framework/services/CommandService.h"
#include "game/data/models/ProfileCosmeticModel.h"
#include "game/data/records/ProfileCosmeticData.h"
#include "game/data/support/FixedClock.h"
#include "game/data/support/MessageLog.h"
#include "game/data/support/RecordStore.h"
#include "game/meta/support/MetaFakes.h"
#include "game/platform/FakeLocalization.h"

#include <gtest/gtest.h>

namespace Quellmark {
namespace {

using Contracts::RedDotPaths::ProfileIconNewLeaf;

ProfileIconConfig Icon(std::int32_t id, ProfileCosmeticUnlockType unlock)
{
    ProfileIconConfig row;
    row.Id = id;
    row.UnlockType = unlock;
    return row;
}

// A row with no target, value or days given is a plain frame without an effect; days above 0 make
// the effect a timed one.
ProfileFrameConfig Frame(std::int32_t id, ProfileCosmeticUnlockType unlock, ProfileFrameEffectTarget target = {},
                         float value = 0, std::int32_t days = 0)
{
    ProfileFrameConfig row;
    row.Id = id;
    row.NameKey = "frame." + std::to_string(id);
    row.UnlockType = unlock;
    row.EffectTarget = target;
    row.EffectValue = value;
    row.EffectDurationDays = days;
    return row;
}

class ProfileCosmeticTest : public ::testing::Test
{
protected:
    using Unlock = ProfileCosmeticUnlockType;
    using Target = ProfileFrameEffectTarget;

    ProfileCosmeticTest()
    {
        // Out of id order on purpose: the catalogue serves them sorted.
        configs.AddConfigs<ProfileIconConfig>(
            [](const ProfileIconConfig& row) { return row.Id; },
            std::vector<ProfileIconConfig>{Icon(5, Unlock::Grant), Icon(3, Unlock::Default), Icon(2, Unlock::Default)});
        // Frame 4 has a lasting damage effect, 6 a timed one and 7 a lasting one on the same
        // target, and 8 a value without a target, which must count for nothing.
        configs.AddConfigs<ProfileFrameConfig>(
            [](const ProfileFrameConfig& row) { return row.Id; },
            std::vector<ProfileFrameConfig>{Frame(4, Unlock::Grant, Target::Damage, 5), Frame(1, Unlock::Default),
                                            Frame(6, Unlock::Grant, Target::BunkerHp, 3, 7),
                                            Frame(7, Unlock::Grant, Target::BunkerHp, 2),
                                            Frame(8, Unlock::Grant, Target::None, 9)});
        // The red dot nodes exist before the service is built, one for each icon of the catalogue.
        for (auto id : {2, 3, 5})
            redDots.RegisterNode(ProfileIconNewLeaf(id));
        localization.Texts = {{LocalizationKeys::ToastProfileNotOwned, "not owned"},
                              {LocalizationKeys::UiProfileFrameEffectDamage, "Damage +{0}%"}};
    }

    // Built at the first call and then reused, so a test can still change the model or the configs
    // beforehand.
    ProfileCosmeticService& Service()
    {
        if (!_service)
            _service =
                std::make_unique<ProfileCosmeticService>(configs, model, commands, toasts, localization, &redDots);
        return *_service;
    }

    // Members are built in this order and destroyed in reverse: the store needs the preferences,
    // and the model needs the store, configs and clock.
    Engine::MemoryPreferences preferences;
    Testing::RecordStore store{preferences};
    Testing::MessageLog log;
    Testing::RecordingToasts toasts;
    Testing::RecordingRedDots redDots;
    Testing::FakeLocalization localization;
    Testing::FixedClock clock{Engine::DateTime::FromParts(2026, 12, 28, 10, 0, 0, 0, Engine::DateTimeKind::Utc)};
    Tavrik::DataExtensions::ConfigsProvider configs;
    ProfileCosmeticModel model{store, configs, clock};
    Tavrik::Services::CommandService<ProfileCosmeticModel> commands{model, log};

private:
    // Declared last, so it is destroyed before the objects it was built on.
    std::unique_ptr<ProfileCosmeticService> _service;
};

TEST_F(ProfileCosmeticTest, ANewPlayerShowsTheLowestDefaultItemsWhileTheStoredIdsStayZero)
{
    auto& service = Service();

    EXPECT_EQ(service.GetIcons().front().Id, 2);
    EXPECT_EQ(service.GetIcons().back().Id, 5);
    // Icons 2 and 3 are both default items; the lower id is shown although 3 comes first in the
    // configs.
    EXPECT_EQ(service.TryGetEquippedIcon()->Id, 2);
    EXPECT_EQ(service.EquippedIconId(), 0);

    // A granted-only frame that is not owned falls back as well.
    model.SetEquippedFrame(4);
    EXPECT_EQ(service.TryGetEquippedFrame()->Id, 1);
    // The fallback affects what is shown; the stored id 4 is left as it was.
    EXPECT_EQ(service.EquippedFrameId(), 4);
}

TEST_F(ProfileCosmeticTest, GrantsLightTheNewMarkOnceAndEquipNeedsOwnership)
{
    auto& service = Service();
    // The first argument picks the kind, false for icons and true for frames. Icon 3 is a default
    // item and so already owned: the grant reports false and lights no mark.
    EXPECT_FALSE(service.GrantOwnership(false, 3));
    EXPECT_EQ(redDots.GetValue(ProfileIconNewLeaf(3)), 0);

    EXPECT_FALSE(service.Equip(false, 5));
    EXPECT_EQ(toasts.Shown, (std::vector<std::string>{"not owned"}));

    EXPECT_TRUE(service.GrantOwnership(false, 5));
    EXPECT_EQ(redDots.GetValue(ProfileIconNewLeaf(5)), 1);
    service.MarkViewed(false, 5);
    EXPECT_EQ(redDots.GetValue(ProfileIconNewLeaf(5)), 0);
    // A repeated grant changes nothing, so a mark the player has already viewed stays off.
    EXPECT_FALSE(service.GrantOwnership(false, 5));
    EXPECT_EQ(redDots.GetValue(ProfileIconNewLeaf(5)), 0);

    EXPECT_TRUE(service.Equip(false, 5));
    EXPECT_EQ(service.TryGetEquippedIcon()->Id, 5);
    EXPECT_EQ(store.GetData<ProfileCosmeticData>()->EquippedIconId, 5);
}

TEST_F(ProfileCosmeticTest, FrameEffectsKeepTheLaterExpiryAndSweepWhatHasRunOut)
{
    auto& service = Service();
    const auto later = clock.Now + Engine::TimeSpan::FromHours(2);
    // Frame 1 has no timed effect and 99 is not in the catalogue, so both are refused.
    EXPECT_FALSE(service.GrantFrameEffect(1, later));
    EXPECT_FALSE(service.GrantFrameEffect(99, later));
    EXPECT_TRUE(service.GrantFrameEffect(6, later));
    // The shorter grant is accepted, yet the expiry two hours ahead stays.
    EXPECT_TRUE(service.GrantFrameEffect(6, clock.Now + Engine::TimeSpan::FromHours(1)));
    EXPECT_EQ(service.TryGetFrameEffectExpiry(6), later);

    // The clock stands exactly on the expiry, which already counts as run out.
    clock.Now = later;
    service.SweepExpiredFrameEffects();
    EXPECT_FALSE(service.TryGetFrameEffectExpiry(6));
}

TEST_F(ProfileCosmeticTest, OwnedFramesAddTheirBonusesWhetherEquippedOrNot)
{
    ProfileFrameEffectService effects(configs, model, clock, log);
    // The damage bonus is an added share, so no frames give 0 and not 1.
    EXPECT_EQ(effects.GetDamageMultiplier(), 0.0f);
    EXPECT_FALSE(effects.IsEffectActive(4));

    auto& service = Service();
    service.GrantOwnership(true, 4);
    service.GrantOwnership(true, 7);
    service.GrantOwnership(true, 8);
    // A value of 5 percent is returned as 0.05, while the bunker bonus below stays in percent.
    EXPECT_FLOAT_EQ(effects.GetDamageMultiplier(), 0.05f);
    EXPECT_TRUE(effects.IsEffectActive(4));
    EXPECT_FALSE(effects.IsEffectActive(8));
    EXPECT_TRUE(effects.GetContributions(ProfileFrameEffectTarget::None).empty());

    // A timed frame counts only with an expiry ahead, and drops out at it without a message.
    service.GrantOwnership(true, 6);
    // Frame 6 is owned but has no expiry yet, so the 2 of frame 7 stands alone; with an expiry
    // ahead the sum is 3 + 2 = 5.
    EXPECT_FLOAT_EQ(effects.GetBunkerHpPercent(), 2.0f);
    service.GrantFrameEffect(6, clock.Now + Engine::TimeSpan::FromHours(1));
    EXPECT_FLOAT_EQ(effects.GetBunkerHpPercent(), 5.0f);
    const auto& bunker = effects.GetContributions(ProfileFrameEffectTarget::BunkerHp);
    ASSERT_EQ(bunker.size(), 2u);
    // Frame 7 was granted first, so the list does not follow the order of the grants.
    EXPECT_EQ(bunker[0].FrameId, 6);
    EXPECT_EQ(bunker[1].FrameId, 7);

    clock.Advance(Engine::TimeSpan::FromHours(1));
    EXPECT_FLOAT_EQ(effects.GetBunkerHpPercent(), 2.0f);
}

TEST_F(ProfileCosmeticTest, TheEffectLineFormatsTheValueAndIsEmptyWithoutOne)
{
    // The value is written without padding: 2.5 keeps its fraction and 5 gets no decimal point.
    EXPECT_EQ(ProfileFrameEffectText::Build(&localization, Frame(1, Unlock::Grant, Target::Damage, 2.5f)),
              "Damage +2.5%");
    EXPECT_EQ(ProfileFrameEffectText::Build(&localization, Frame(1, Unlock::Grant, Target::Damage, 5)), "Damage +5%");
    EXPECT_EQ(ProfileFrameEffectText::Build(&localization, Frame(1, Unlock::Grant, Target::Damage, 0)), "");
    EXPECT_EQ(ProfileFrameEffectText::Build(&localization, Frame(1, Unlock::Grant, Target::None, 3)), "");
    // A missing localization gives an empty line too, and not a crash.
    EXPECT_EQ(ProfileFrameEffectText::Build(nullptr, Frame(1, Unlock::Grant, Target::Damage, 3)), "");
}

} // namespace
} // namespace Quellmark
