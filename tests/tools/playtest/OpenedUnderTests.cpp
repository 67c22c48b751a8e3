// A popup opened under a screen drawn over it, as a popup kind opened from a menu is: every element of
// it is on screen, but the player cannot see or reach it where the other lies over it. The driver's
// wait-for and check-screen fail on it, and the UI service says so in the log as it opens. The text
// bubble (a tooltip) and the probability list (a message) are opened by the commands of the kit's
// popups without an opener. The kit's gallery opens anew for each entry, so an entry never goes
// beneath what lies over the gallery: the popup of the entry before goes first, and a screen still over
// it is one the gallery opened under.

#include "ScriptPlayer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

// Plays the rest of a script after the lobby's arrival; its result, and its log in `log`.
int PlayAfterArrival(const std::string& rest, std::string& log)
{
    const std::string script = R"(
wait-for touchToStartLabel 60
wait 2
tap touchToStartButton
wait-for LobbyPresenter 60
wait 3
)" + rest + "\n";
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
    log = testing::internal::GetCapturedStderr();
    return result;
}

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
        std::string log;
        const int result =
            PlayAfterArrival("pin gemSlot ui.trait.total_unit_level_tooltip\nwait-for CurrencyTooltipPopupPresenter 5\n"
                             "show-odds\n" +
                                 c.Look,
                             log);
        EXPECT_EQ(result, 1);
        EXPECT_NE(log.find(c.Failure), std::string::npos) << log;
        EXPECT_NE(log.find("[UiService] GachaProbabilityListPopupPresenter"), std::string::npos) << log;
        EXPECT_NE(log.find("opens under CurrencyTooltipPopupPresenter"), std::string::npos) << log;
    }
}

TEST(OpenedUnderTest, AGalleryEntryIsNeverBuiltBeneathAPopupOverTheGallery)
{
    std::string log;
    // The probability list of one entry goes before the next entry is built, which is then on top.
    EXPECT_EQ(PlayAfterArrival("open-gallery probability-list\nwait-for GachaProbabilityListPopupPresenter 5\n"
                               "open-gallery lists\nwait-gone GachaProbabilityListPopupPresenter 1\n"
                               "wait-for KitGalleryPresenter 5\nwait 1\ncheck-screen",
                               log),
              0)
        << log;
    // A list opened over the gallery by something else stays: the next entry's gallery opens under it,
    // and the check says so.
    EXPECT_EQ(PlayAfterArrival("open-gallery lists\nwait-for KitGalleryPresenter 5\nshow-odds\n"
                               "wait-for GachaProbabilityListPopupPresenter 5\nopen-gallery tabs\n"
                               "wait-for KitGalleryPresenter 5",
                               log),
              1);
    EXPECT_NE(log.find("KitGalleryPresenter is on screen, but KitGalleryPresenter opened under "
                       "GachaProbabilityListPopupPresenter, which is drawn over it"),
              std::string::npos)
        << log;
}

} // namespace
