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
#include <utility>
#include <vector>

namespace {

using Tables = std::vector<std::pair<std::string, std::string>>;

const std::string TutorialDone =
    R"({"CompletedFlags": ["TutorialA_Cleared", "TutorialB_Gacha_Cleared", "TutorialB_Unit_Cleared"]})";

// Plays the rest of a script after the lobby's arrival, for an account of `tables`; its result, and its
// log in `log`.
int PlayAfterArrival(const std::string& rest, std::string& log,
                     Tables tables = {{"newuserstate", R"({"InitialStateApplied": true})"}, {"tutorial", TutorialDone}})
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
    options.AccountTables = std::move(tables);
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

// A battle's banner comes by itself: a skill's details opened while it lies over them, and the banner of
// the next wave under the open skill bubble, are no fault, for the driver nor in the service's log.
TEST(OpenedUnderTest, WhatComesByItselfOverEverythingIsNoFaultOverOrUnder)
{
    std::string log;
    const int result = PlayAfterArrival(R"(tap battleButton
wait-for HudPresenter 30
wait 8
tap createSkillButton
wait 2
wait-for WaveStartPopupPresenter 90
tap-at 254 738
wait-for SkillDetailPopupPresenter 3
check-screen
tap unitSlot/unitButton
wait 1
tap unitButton1/button
wait-for UnitInfoPopupPresenter 5
wait 1
tap-at 372 1771
wait-for UnitSubSkillDetailPopupPresenter 5
wait-for WaveStartPopupPresenter 90
check-screen)",
                                        log,
                                        {{"tutorial", TutorialDone},
                                         {"firstpurchase", R"({"HasMadeFirstPurchase": true, "IsClaimed": true})"},
                                         {"beginnerpackage", R"({"Purchases": [
{"PackageId": 1, "ProductId": "kzv.beginner.1", "PurchaseUtc": "2026-12-01T00:00:00.0000000Z",
 "ClaimedDays": [1, 2, 3, 4, 5, 6, 7]},
{"PackageId": 2, "ProductId": "kzv.beginner.2", "PurchaseUtc": "2026-12-01T00:00:00.0000000Z",
 "ClaimedDays": [1, 2, 3, 4, 5]}]})"}});
    EXPECT_EQ(result, 0) << log;
    EXPECT_EQ(log.find("opens under"), std::string::npos) << log;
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
