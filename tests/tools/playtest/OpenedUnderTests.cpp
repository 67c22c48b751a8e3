// A popup opened under a screen drawn over it, as a popup kind opened from a menu is: every element of
// it is on screen, but the player cannot see or reach it where the other lies over it. The driver's
// wait-for and check-screen fail on it, and the UI service says so in the log as it opens. The text
// bubble (a tooltip) and the probability list (a message) are opened by the commands of the kit's
// popups without an opener.

#include "ScriptPlayer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

TEST(OpenedUnderTest, APopupOpenedUnderTheBubbleFailsItsWaitAndTheCheckOfTheScreen)
{
    struct Case
    {
        std::string Look;
        std::string Failure;
    };
    const Case cases[] = {
        {"wait-for GachaProbabilityListPopupPresenter 5",
         "GachaProbabilityListPopupPresenter is on screen, but GachaProbabilityListPopupPresenter opened under "
         "CurrencyTooltipPopupPresenter, which is drawn over it"},
        {"wait 1\ncheck-screen", "GachaProbabilityListPopupPresenter opened under CurrencyTooltipPopupPresenter"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.Look);
        const std::string script = R"(
wait-for touchToStartLabel 60
wait 2
tap touchToStartButton
wait-for LobbyPresenter 60
wait 3
pin gemSlot ui.trait.total_unit_level_tooltip
wait-for CurrencyTooltipPopupPresenter 5
show-odds
)" + c.Look + "\n";
        Playtest::PlayOptions options;
        options.Utc = "2026-12-28T12:00:00Z";
        options.FailureShot = std::filesystem::path(QUELLMARK_TEST_OUTPUT_DIR) / "opened-under" / "failure.png";
        options.AccountTables = {
            {"newuserstate", R"({"InitialStateApplied": true})"},
            {"tutorial",
             R"({"CompletedFlags": ["TutorialA_Cleared", "TutorialB_Gacha_Cleared", "TutorialB_Unit_Cleared"]})"},
        };
        testing::internal::CaptureStderr();
        const int result = Playtest::PlayScript(std::move(options), Playtest::ParseScript(script));
        const std::string log = testing::internal::GetCapturedStderr();
        EXPECT_EQ(result, 1);
        EXPECT_NE(log.find(c.Failure), std::string::npos) << log;
        EXPECT_NE(log.find("[UiService] GachaProbabilityListPopupPresenter"), std::string::npos) << log;
        EXPECT_NE(log.find("opens under CurrencyTooltipPopupPresenter"), std::string::npos) << log;
    }
}

} // namespace
