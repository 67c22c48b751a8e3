/*
 * Checks the static helpers that turn battle numbers into panel texts, lifetimes, rankings and
 * screen insets, plus one constructor that refuses null. The helpers are called directly with
 * plain values, so no scene, services or frames are needed. The tests share no state and can run
 * in any order. Most cases sit on the edges where a helper changes its answer, such as a limit of
 * zero, a level past the maximum or an empty list.
 */
#include "game/ui/battle/craft/CraftPanelView.h"
#include "game/ui/battle/dps/DpsOverlayController.h"
#include "game/ui/battle/dps/DpsOverlaySectionView.h"
#include "game/ui/battle/units/UnitInfoPopupView.h"
#include "game/ui/battle/units/UnitPanelPresenter.h"
#include "game/ui/battle/units/UnitTapInfoService.h"
#include "game/ui/battle/upgrades/SummonProbabilityPanel.h"
#include "game/ui/battle/upgrades/UpgradePanelView.h"

#include "engine/animation/ParticleSystem.h"
#include "engine/core/Error.h"
#include "game/data/types/UnitTypes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace Quellmark::Ui {
namespace {

TEST(UnitPanelCountTests, TheCountReadsTheTypeLimitOnlyWhenItIsBelowTheUnitsShown)
{
    EXPECT_EQ(UnitPanelPresenter::MaxSummonCount(2, 6), 2);
    // A limit of 0 means none, so all six units count. A limit of 8 is cut down to the same six.
    EXPECT_EQ(UnitPanelPresenter::MaxSummonCount(0, 6), 6);
    EXPECT_EQ(UnitPanelPresenter::MaxSummonCount(8, 6), 6);
    EXPECT_EQ(UnitPanelPresenter::MaxSummonCount(6, 6), 6);
}

TEST(UnitInfoPopupTextTests, ACastIntervalHasOneDecimalAndAPassiveUnitADash)
{
    // A negative interval stands for a unit that does not cast.
    EXPECT_EQ(UnitInfoPopupView::FormatCooldown(-1), "-");
    EXPECT_EQ(UnitInfoPopupView::FormatCooldown(12.34f), "12.3s");
    EXPECT_EQ(UnitInfoPopupView::FormatCooldown(2.5f), "2.5s");
    EXPECT_EQ(UnitInfoPopupView::FormatCooldown(5), "5.0s");
}

TEST(UpgradePanelTextTests, LevelsReadAgainstTheMaximumAndPricesAreColouredByWhatIsHeld)
{
    EXPECT_EQ(UpgradePanelView::LevelText(3, 10), "Lv.3/10");
    EXPECT_EQ(UpgradePanelView::CostText(10, 10, 0, UpgradeCurrencyType::Gas, false), "MAX");
    // A level past the maximum still reads MAX, and neither the price nor the last argument
    // matters then.
    EXPECT_EQ(UpgradePanelView::CostText(12, 10, 50, UpgradeCurrencyType::Mineral, true), "MAX");
    EXPECT_EQ(UpgradePanelView::CostText(3, 10, 7, UpgradeCurrencyType::Gas, true),
              "<color=#23D420><sprite name=\"icon_gas\">7</color>");
    // The last argument picks the colour: true gives the first colour above, false this one. The
    // amount is shortened as well, from 1500 to 1.5K.
    EXPECT_EQ(UpgradePanelView::CostText(3, 10, 1500, UpgradeCurrencyType::Mineral, false),
              "<color=#D42C35><sprite name=\"icon_mineral\">1.5K</color>");
    EXPECT_EQ(SummonProbabilityPanelView::FormatPercent(12.5f), "12.50%");
    EXPECT_EQ(SummonProbabilityPanelView::FormatPercent(0), "0.00%");
}

TEST(CraftPanelBurstTests, ABurstLivesForItsLongestSystemOrTheFallback)
{
    Engine::ParticleSettings first;
    first.Duration = 0.5f;
    first.StartLifetime = {0.2f, 0.8f};
    Engine::ParticleSettings second;
    second.Duration = 1.0f;
    second.StartLifetime = {0.1f, 0.4f};
    // A system lasts for its duration plus its longest start lifetime: 0.5 + 0.8 = 1.3 and 1.0 +
    // 0.4 = 1.4. The longer one wins, and the fallback of 1.5 is not used although it is larger.
    EXPECT_FLOAT_EQ(CraftPanelView::EffectLifetime({first, second}, 1.5f), 1.4f);

    Engine::ParticleSettings none;
    none.Duration = 0;
    none.StartLifetime = {0, 0};
    // A total of zero counts as no lifetime, just like an empty list, so the fallback applies.
    EXPECT_FLOAT_EQ(CraftPanelView::EffectLifetime({none}, 1.5f), 1.5f);
    EXPECT_FLOAT_EQ(CraftPanelView::EffectLifetime({}, 1.5f), 1.5f);
}

TEST(DpsOverlayTests, DamagePerSecondNeedsMoreThanAHundredthOfASecondAndTheRankingIsLargestFirst)
{
    // Exactly 0.01 seconds is not enough; a plain division would give 50000.
    EXPECT_EQ(DpsOverlaySectionView::DamagePerSecond({.ConfigId = 101, .TotalDamage = 500, .ActiveSeconds = 0.01}), 0);
    // 500 / 3 is 166.67, and the fraction is dropped.
    EXPECT_EQ(DpsOverlaySectionView::DamagePerSecond({.ConfigId = 101, .TotalDamage = 500, .ActiveSeconds = 3}), 166);
    EXPECT_EQ(DpsOverlaySectionView::DamagePerSecond({.ConfigId = 101, .TotalDamage = 0, .ActiveSeconds = 3}), 0);

    std::vector<DpsSourceSnapshot> sources{
        {.ConfigId = 1, .TotalDamage = 10}, {.ConfigId = 2, .TotalDamage = 30}, {.ConfigId = 3, .TotalDamage = 20}};
    std::sort(sources.begin(), sources.end(), DpsOverlayController::DamageDescOrder{});
    EXPECT_EQ(sources[0].ConfigId, 2);
    EXPECT_EQ(sources[1].ConfigId, 3);
    EXPECT_EQ(sources[2].ConfigId, 1);
}

TEST(DpsOverlayTests, TheButtonAndPanelMoveDownByANotchInCanvasUnits)
{
    struct Case
    {
        Engine::PixelSize Screen;
        Engine::PixelRect Safe;
        float Right, Top;
    };
    const Case cases[] = {
        {{1080, 1920}, {0, 0, 1080, 1920}, 0, 0},
        // 90 pixels of notch on a 1080-wide screen are 120 canvas units.
        {{1080, 2400}, {0, 60, 1080, 2250}, 0, 120},
        {{1080, 1920}, {0, 0, 1035, 1920}, 60, 0},
        {{0, 1920}, {0, 0, 0, 1800}, 0, 0},
    };
    // The insets are what the safe area leaves free at the right and the top, times 4/3 on these
    // 1080-wide screens. On the tall screen 2400 - 60 - 2250 = 90 gives 120, and the 60 pixels at
    // the bottom do not count; on the narrowed one 1080 - 1035 = 45 gives 60. A screen of zero
    // width gives no insets, although its safe area is 120 pixels short.
    for (const auto& c : cases)
    {
        const auto insets = DpsOverlayController::SafeAreaInsets(c.Screen, c.Safe);
        EXPECT_FLOAT_EQ(insets.X, c.Right);
        EXPECT_FLOAT_EQ(insets.Y, c.Top);
    }
}

TEST(UnitTapInfoServiceTests, TheUnitsTheSessionAndTheCameraAreRequired)
{
    try
    {
        UnitTapInfoService service(nullptr, nullptr, nullptr, nullptr);
        FAIL() << "built without its units";
    }
    catch (const Engine::ArgumentNullError& error)
    {
        // All four arguments are null, so the name in the error shows that the units are checked
        // first.
        EXPECT_EQ(error.ParameterName(), "unitService");
    }
}

} // namespace
} // namespace Quellmark::Ui
