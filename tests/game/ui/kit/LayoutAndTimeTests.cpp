/*
 * Checks the countdown and month-end texts and two layout helpers against worked values. The time
 * tests call static functions and need no scene, while the layout tests share a fixture that holds
 * a UiSystem and one root object. Those tests add the helper under test to the root or apply it
 * there, then read the result back from the canvas or from the rectangles of the root's children.
 * The steps inside a layout test build on each other, so their order matters.
 */
#include "engine/scene/SceneTestSupport.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "game/ui/kit/CanvasSortingOverride.h"
#include "game/ui/kit/TimeFormatUtil.h"
#include "game/ui/kit/UIAspectRatioFitter.h"

#include <gtest/gtest.h>

namespace Testing {
namespace {

using Engine::Handle;
using Engine::SceneObject;
using Engine::TimeSpan;
using Engine::Ui::RectTransform;
using Quellmark::TimeFormatUtil;

TEST(TimeFormatTest, CountdownsDropFractionsAndPadToTwoDigits)
{
    // Zero and negative times give an empty text, while half a second is still running and reads
    // 00:00. Minutes are not wrapped into hours: 3725 s is 62 minutes and 5 seconds.
    const std::pair<float, const char*> minutes[] = {
        {0, ""}, {-3, ""}, {0.5f, "00:00"}, {59.9f, "00:59"}, {3725, "62:05"}};
    for (const auto& [seconds, text] : minutes)
        EXPECT_EQ(TimeFormatUtil::ToMinutesSeconds(seconds), text) << seconds;
    // Given as plain seconds, the hours run past a day: 90061 s is 25 h, 1 min and 1 s.
    const std::pair<float, const char*> hours[] = {{-5, ""}, {90061, "25:01:01"}, {360000, "100:00:00"}};
    for (const auto& [seconds, text] : hours)
        EXPECT_EQ(TimeFormatUtil::ToHoursMinutesSeconds(seconds), text) << seconds;

    // A span shows its hours of the day; whole days are left to the caller.
    EXPECT_EQ(TimeFormatUtil::ToHoursMinutesSeconds(TimeSpan(TimeSpan::TicksPerDay + TimeSpan(2, 3, 4).Ticks())),
              "02:03:04");
    // The extra ticks amount to less than a second and are dropped; rounding them up would turn
    // the text over to 00:00:00.
    EXPECT_EQ(TimeFormatUtil::ToHoursMinutesSeconds(TimeSpan(TimeSpan(23, 59, 59).Ticks() + 9'000'000)), "23:59:59");
    // A whole day has no hours of the day left and reads as zeros, unlike the zero span below,
    // which gives no text.
    EXPECT_EQ(TimeFormatUtil::ToHoursMinutesSeconds(TimeSpan(24, 0, 0)), "00:00:00");
    EXPECT_EQ(TimeFormatUtil::ToHoursMinutesSeconds(TimeSpan(0)), "");
}

TEST(TimeFormatTest, MonthEndIsMidnightOfTheNextMonthsFirstDay)
{
    using Engine::DateTime;
    // The last second of January still belongs to January, so the end is one second away.
    EXPECT_EQ(TimeFormatUtil::GetMonthEndUtc(DateTime::FromParts(2026, 1, 31, 23, 59, 59)).Ticks(),
              DateTime::FromDate(2026, 2, 1).Ticks());
    // December has to carry into the next year.
    EXPECT_EQ(TimeFormatUtil::GetMonthEndUtc(DateTime::FromParts(2026, 12, 5, 8, 0, 0)).Ticks(),
              DateTime::FromDate(2027, 1, 1).Ticks());
}

class LayoutUtilityTest : public SceneTest
{
protected:
    Engine::Ui::UiSystem ui;
    Handle<SceneObject> root = SceneObject::Create("root");

    LayoutUtilityTest() { ui.SetDrawableSize({1440, 2560}); }
};

TEST_F(LayoutUtilityTest, SortingOverrideRestoresTheOrderItFoundAtTheLastApply)
{
    auto canvas = root->AddComponent<Engine::Ui::Canvas>();
    canvas->SetSortingOrder(5);
    Quellmark::CanvasSortingOverride lift;
    // Order 0 is a plain value to apply, and restoring must still bring back the 5 that was there
    // before.
    lift.Apply(root, 0);
    lift.Restore();
    EXPECT_EQ(canvas->SortingOrder(), 5);
    lift.Apply(root, 100);
    EXPECT_EQ(canvas->SortingOrder(), 100);
    // This second apply finds 100, not 5, and that is what the next restore returns to. One order
    // is remembered, not a stack of them.
    lift.Apply(root, 200);
    lift.Restore();
    EXPECT_EQ(canvas->SortingOrder(), 100);
    // With the override already taken back, a further restore changes nothing.
    lift.Restore();
    EXPECT_EQ(canvas->SortingOrder(), 100);
}

TEST_F(LayoutUtilityTest, FitterSplitsByWeightSkipsMissingTargetsAndRefusesAZeroWeight)
{
    auto rect = root->AddComponent<RectTransform>();
    rect->SetSizeDelta({400, 200});
    std::vector<Handle<RectTransform>> targets;
    for (const char* name : {"a", "b", "c"})
        targets.push_back(SceneObject::Create(name, root)->AddComponent<RectTransform>());
    auto fitter = root->AddComponent<Quellmark::UIAspectRatioFitter>();
    // Reads each target's left and right edge, measured from the parent's left edge. Positions
    // count from the middle of the 400 wide parent, hence the 200 added to both.
    auto spans = [&] {
        std::vector<std::pair<float, float>> result;
        for (const auto& target : targets)
            if (target)
            {
                const auto local = target->LocalRect();
                const float left = target->Owner().Transform().LocalPosition().X + local.Min().X;
                result.emplace_back(left + 200, left + 200 + local.Size().X);
            }
        return result;
    };
    // The weights add up to 4, so one share is 400 / 4 = 100 and the middle target gets two of
    // them.
    fitter->SetTargets(targets, {1, 2, 1});
    fitter->RefreshAspectRatios();
    EXPECT_EQ(spans(), (std::vector<std::pair<float, float>>{{0, 100}, {100, 300}, {300, 400}}));

    // The missing target's weight still counts in the total, so a share stays 100, but it takes up
    // no room: the third target moves up to 100 and the last 200 stay empty.
    fitter->SetTargets({targets[0], {}, targets[2]}, {1, 2, 1});
    fitter->RefreshAspectRatios();
    EXPECT_EQ(spans()[2], (std::pair<float, float>{100, 200}));

    // Puts the full split back first, so that the refused weights below have a known layout to
    // leave alone.
    fitter->SetTargets(targets, {1, 2, 1});
    fitter->RefreshAspectRatios();
    // One zero weight refuses the whole split. Sharing out the rest would have given the outer
    // targets 200 each.
    fitter->SetTargets(targets, {1, 0, 1});
    fitter->RefreshAspectRatios();
    EXPECT_EQ(spans(), (std::vector<std::pair<float, float>>{{0, 100}, {100, 300}, {300, 400}}));
}

} // namespace
} // namespace Testing
