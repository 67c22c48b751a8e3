/*
 * Checks the lobby's page rules first as plain functions and then through an opened lobby with its
 * buttons, texts and popups. The pure tests give the rules small tables and compare exact results.
 * The others script the fakes, open the lobby, answer its season entry by index and run frames
 * before reading the page, because what a press does depends on whether that entry is still
 * pending, was granted or was refused. Several open the lobby more than once, and each opening
 * waits on an entry of its own.
 */
#include "game/modes/horde/HordeLobbyTestSupport.h"

#include <gtest/gtest.h>

namespace Testing::HordeLobby {
namespace {

// The arguments are the theme's order, today's order, the number of themes and the seconds to
// midnight.
TEST(HordeLobbyRulesTest, AThemeOpensOnItsDayOfTheRotationAndTheArrowsWrap)
{
    // Three themes, today's of order 1, 5000 s to midnight: order 2 is tomorrow, order 0 the day after.
    EXPECT_EQ(Rules::SecondsUntilThemeOpen(1, 1, 3, 5000), 0);
    EXPECT_EQ(Rules::SecondsUntilThemeOpen(2, 1, 3, 5000), 5000);
    // Going from order 1 to order 0 wraps round the rotation: (0 - 1 + 3) mod 3 is 2 days. The
    // first of them is the 5000 seconds left of today, so one whole day of 86400 is added.
    EXPECT_EQ(Rules::SecondsUntilThemeOpen(0, 1, 3, 5000), 5000 + 86400);
    // With no themes there is no rotation to count in, and the answer is 0.
    EXPECT_EQ(Rules::SecondsUntilThemeOpen(0, 0, 0, 5000), 0);
    // A step back from the first of three lands on index 2, and a step on from the last lands on
    // 0. With an empty list the index stays 0.
    EXPECT_EQ(Rules::StepIndex(0, -1, 3), 2);
    EXPECT_EQ(Rules::StepIndex(2, 1, 3), 0);
    EXPECT_EQ(Rules::StepIndex(1, 1, 3), 2);
    EXPECT_EQ(Rules::StepIndex(0, 1, 0), 0);
}

// Each theme shows the first boss of the last boss wave of its easiest stage.
TEST(HordeLobbyRulesTest, AThemesBossIsTheFirstOfTheLastBossWaveOfItsEasiestStage)
{
    // The first id of the list counts, and blanks around it are allowed.
    EXPECT_EQ(Rules::FirstBossId(" 501 |16"), 501);
    EXPECT_EQ(Rules::FirstBossId("77"), 77);
    // None of these gives an id: zero and negative numbers are refused, so is a number with a
    // letter after it, and an empty or unreadable first part is not skipped in favour of the 5
    // behind it.
    for (const auto* none : {"", "0", "-3", "x|5", "5x", "|5"})
        EXPECT_FALSE(Rules::FirstBossId(none)) << none;

    const std::vector<HordeThemeConfig> themes{{.ThemeId = 1, .RotationOrder = 0, .NameKey = "", .IconAddress = ""},
                                               {.ThemeId = 2, .RotationOrder = 1, .NameKey = "", .IconAddress = ""},
                                               {.ThemeId = 3, .RotationOrder = 2, .NameKey = "", .IconAddress = ""}};
    // Sets the columns that the choice depends on and leaves the rest at their defaults.
    auto stage = [](std::int32_t id, std::int32_t theme, std::int32_t difficulty) {
        Quellmark::HordeStageConfig row;
        row.Id = id;
        row.ThemeId = theme;
        row.Difficulty = difficulty;
        return row;
    };
    auto wave = [](std::int32_t stageId, std::int32_t index, std::string bosses) {
        Quellmark::HordeWaveConfig row;
        row.StageId = stageId;
        row.WaveIndex = index;
        row.BossEnemyIds = std::move(bosses);
        return row;
    };
    // Theme 1's easiest stage is 12 (difficulty 1, before 13 of the same difficulty); theme 2's last
    // boss wave has an id that does not parse, so its earlier one stands; theme 3 has no boss wave.
    const std::vector stages{stage(11, 1, 2), stage(12, 1, 1), stage(13, 1, 1), stage(21, 2, 1), stage(31, 3, 1)};
    // The waves of stage 12 are out of order, so the last one has to be found by its index 10 and
    // not by its place in the list, where wave 7 with 505 comes last. The ids 509 and 508 belong
    // to stages 11 and 13 and would appear if the wrong stage were chosen.
    const std::vector waves{wave(12, 5, "501|16"), wave(12, 10, "503|502"), wave(12, 7, "505"),   wave(11, 20, "509"),
                            wave(13, 20, "508"),   wave(21, 5, "502"),      wave(21, 10, "boss"), wave(31, 3, "")};
    const auto bosses = Rules::ThemeBossEnemyIds(themes, stages, waves);
    // Theme 3 is left out of the map altogether; it does not appear with a boss of 0.
    EXPECT_EQ(bosses, (std::map<std::int32_t, std::int32_t>{{1, 503}, {2, 502}}));
}

// The same button is pressed before and after the season answers: first it may only show a toast,
// then it starts the run.
TEST_F(HordeLobbyTest, TheStartWaitsForTheSeasonEntryAndThenStartsTodaysRun)
{
    // Written as 150 hours, 4 minutes and 5 seconds, which is more than six days: the label counts
    // on in hours and has no days.
    season->secondsToReset = 150 * 3600 + 4 * 60 + 5;
    horde->highScore = 123456;
    auto lobby = Open();
    // Today's theme 13 has rotation order 1, so the lobby opens on page 1 and not on the first
    // page.
    EXPECT_EQ(lobby->ViewingIndex(), 1);
    EXPECT_EQ(Text("ThemeName"), "Frost Planet");
    EXPECT_EQ(Text("StartLabel"), "Start");
    EXPECT_EQ(Text("WeekLeft"), "Season ends in 150h 4m 5s");
    EXPECT_FALSE(TierShown());

    view->GameStartButton()->Click();
    EXPECT_EQ(launcher->starts, 0);
    ASSERT_EQ(toasts->Shown.size(), 1u);
    EXPECT_EQ(toasts->Shown[0], localization->Get(Quellmark::LocalizationKeys::HordeToastEnterPending));

    // The tier is set before the entry is answered, so it is there when the lobby takes the answer
    // in. Tier 3 is the badge's Platinum.
    season->tier = Quellmark::Server::HordeTierInfo{.Tier = 3, .TierName = "", .Grade = 0, .GroupNum = 0};
    season->Answer(0, HordeSeasonEnterError::None);
    loop.RunFrames(2);
    // An entry that succeeds makes the lobby retry a score still waiting to be sent, once.
    EXPECT_EQ(horde->retries, 1);
    EXPECT_TRUE(TierShown());
    EXPECT_EQ(view->TierIcon()->Tier(), HordeTier::Platinum);
    view->GameStartButton()->Click();
    EXPECT_EQ(launcher->starts, 1);
    Screenshot("horde-lobby-today");
}

// The UTC day rolling over while the lobby is open brings the new day's theme to the page, also from
// another theme's page; the countdown follows the season's seconds without a refresh of the page.
TEST_F(HordeLobbyTest, ADayThatRollsOverWhileTheLobbyIsOpenShowsTheNewDaysTheme)
{
    season->secondsToReset = 3600;
    auto lobby = Open();
    view->LeftThemeButton()->Click();
    EXPECT_EQ(lobby->ViewingIndex(), 0);
    // One second less gives 59 minutes and 59 seconds. The theme of the day has not changed, so
    // only the countdown may move.
    season->secondsToReset = 3599;
    loop.RunFrames(2);
    EXPECT_EQ(Text("WeekLeft"), "Season ends in 0h 59m 59s");
    EXPECT_EQ(lobby->ViewingIndex(), 0) << "the same day keeps the page the player chose";

    // Theme 11 has rotation order 2, so the lobby has to jump from page 0 to page 2 without a
    // press.
    horde->todayThemeId = 11;
    loop.RunFrames(2);
    EXPECT_EQ(lobby->ViewingIndex(), 2);
    EXPECT_EQ(Text("ThemeName"), localization->Get(Quellmark::LocalizationKeys::HordeTheme3));
    EXPECT_EQ(Text("StartLabel"), "Start");
}

// A text missing from the tables shows the localization's missing marker, not its key; only without a
// localization at all do the keys themselves stand in, the toasts' too.
TEST_F(HordeLobbyTest, AMissingTextShowsTheLocalizationsMarker)
{
    // Index 2 of the list is theme 13, today's, so its name is on the page that opens first.
    horde->themes[2].NameKey = "horde.theme.unwritten";
    Testing::PutRows<HordeThemeConfig>(*configs, horde->themes,
                                       [](const HordeThemeConfig& row) { return row.ThemeId; });
    auto lobby = Open();
    EXPECT_EQ(Text("ThemeName"), "[MISSING:horde.theme.unwritten]");
    EXPECT_EQ(Text("StartLabel"), "Start");
}

TEST_F(HordeLobbyTest, WithoutALocalizationTheKeysStandIn)
{
    // Removed before the opening, so the lobby finds no localization when it writes its first
    // texts.
    MainInstaller::Clean<Quellmark::ILocalizationService>();
    auto lobby = Open();
    EXPECT_EQ(Text("ThemeName"), Quellmark::LocalizationKeys::HordeTheme2);
    EXPECT_EQ(Text("StartLabel"), Quellmark::LocalizationKeys::HordeLobbyStart);
    view->GameStartButton()->Click();
    ASSERT_EQ(toasts->Shown.size(), 1u);
    EXPECT_EQ(toasts->Shown[0], Quellmark::LocalizationKeys::HordeToastEnterPending);
}

TEST_F(HordeLobbyTest, WithoutASeasonTheEntryStaysPendingAndOnlyTheStartWaits)
{
    // With no season service nobody can answer the entry. The lobby still opens, and a press gets
    // the same toast as during a slow answer.
    MainInstaller::Clean<Quellmark::Modes::IHordeSeasonService>();
    auto lobby = Open();
    EXPECT_TRUE(lobby->IsEnterPending());
    view->GameStartButton()->Click();
    EXPECT_EQ(launcher->starts, 0);
    ASSERT_EQ(toasts->Shown.size(), 1u);
    EXPECT_EQ(toasts->Shown[0], localization->Get(Quellmark::LocalizationKeys::HordeToastEnterPending));
}

TEST_F(HordeLobbyTest, TheThemesBossStandsInItsFrameAndGoesWithAThemeWithoutOne)
{
    // The boss is found through three tables: today's theme 13 leads to stage 131, its wave 10
    // names enemies 3 and 4, and the first of them, 3, has the row with the picture and its scale.
    Quellmark::HordeStageConfig stage;
    stage.Id = 131;
    stage.ThemeId = 13;
    stage.Difficulty = 1;
    Testing::PutRows<Quellmark::HordeStageConfig>(*configs, {stage});
    Quellmark::HordeWaveConfig wave;
    wave.Id = 1;
    wave.StageId = 131;
    wave.WaveIndex = 10;
    wave.BossEnemyIds = "3|4";
    Testing::PutRows<Quellmark::HordeWaveConfig>(*configs, {wave});
    Quellmark::EnemyConfig beetle;
    beetle.Id = 3;
    beetle.PrefabAddressable = "battle/enemies/beetle";
    beetle.LobbyVisualScale = 1.2f;
    Testing::PutRows<Quellmark::EnemyConfig>(*configs, {beetle}, [](const auto& row) { return row.Id; });

    auto lobby = Open();
    EXPECT_EQ(lobby->ShownBossEnemyId(), 3);
    const auto& figure = view->BossVisual()->Visual();
    ASSERT_TRUE(figure);
    // The scale comes from the enemy's own row, so each figure can be fitted to the frame.
    EXPECT_FLOAT_EQ(figure->Transform().LocalScale().X, 1.2f);
    Screenshot("horde-lobby-boss");

    // Theme 11 has no stage, so no boss.
    view->RightThemeButton()->Click();
    loop.RunFrames(2);
    // Leaving for a theme without a boss resets the id to 0 and takes the figure out of the frame,
    // so the old one does not stay.
    EXPECT_EQ(lobby->ShownBossEnemyId(), 0);
    EXPECT_FALSE(view->BossVisual()->Visual());
    EXPECT_FALSE(figure);
}

TEST_F(HordeLobbyTest, ABossPictureCalledOffWhileItLoadsEndsItsWaitAtOnceAndShowsNothing)
{
    auto lobby = Open();
    Quellmark::EnemyConfig beetle;
    beetle.Id = 3;
    beetle.PrefabAddressable = "battle/enemies/beetle";
    // The view is driven directly here, with a token that the test owns, so the cancellation can
    // fall between the start and the end of the load.
    auto cancel = Engine::CancellationSource();
    auto show = view->BossVisual()->ShowAsync(beetle, cancel.Token());
    ASSERT_FALSE(show.IsCompleted()) << "the figure loads over a few frames";
    cancel.Cancel();
    // A single frame is enough, so the wait ends with the cancellation and not with the load.
    loop.RunFrames(1);
    EXPECT_TRUE(show.IsCompleted());
    // Enough frames for a load still under way to finish; even then its figure must not appear.
    loop.RunFrames(20);
    EXPECT_FALSE(view->BossVisual()->Visual());
}

TEST_F(HordeLobbyTest, WithoutEntriesTheStartOffersMoreForGemsAndARefusedEntryNamesWhy)
{
    horde->tickets = 0;
    auto lobby = Open();
    EXPECT_EQ(Text("StartLabel"), "No Entries Left");
    EXPECT_EQ(Text("Zero"), "0");
    // The entry is granted first, as a press before that would be met by the pending toast and
    // never reach the offer.
    season->Answer(0, HordeSeasonEnterError::None);
    loop.RunFrames(2);
    view->GameStartButton()->Click();
    loop.RunFrames(10);
    EXPECT_EQ(launcher->starts, 0);
    EXPECT_TRUE(service->IsVisible<Quellmark::ShopItemQuantityPopupPresenter>());

    // Opened again, a settlement still running refuses the start; an ended season closes the lobby.
    lobby->OnCloseClicked();
    loop.RunFrames(30);
    // With tickets in hand again, the refusal below can only come from the entry's error.
    horde->tickets = 2;
    lobby = Open();
    // The second opening made the second request, hence index 1; the third opening below waits on
    // 2.
    season->Answer(1, HordeSeasonEnterError::SettlementInProgress);
    loop.RunFrames(2);
    view->GameStartButton()->Click();
    EXPECT_EQ(launcher->starts, 0);
    EXPECT_EQ(toasts->Shown.back(), localization->Get(Quellmark::LocalizationKeys::HordeToastSettlementInProgress));
    lobby->OnCloseClicked();
    loop.RunFrames(30);
    lobby = Open();
    season->Answer(2, HordeSeasonEnterError::ContentEnded);
    loop.RunFrames(2);
    EXPECT_FALSE(lobby->IsOpen());
}

TEST_F(HordeLobbyTest, AReadyClearSlotShowsTheNextDifficultyAndTheStartClaimsOnAnyDay)
{
    using Slot = HordeRewardSlotStatus;
    // Theme 12 has rotation order 0, the page left of today's. Its second slot asks for -1, which
    // marks the clear reward, and claiming that is what raises the difficulty from 3 to 4.
    horde->difficulty[12] = 3;
    horde->slots[12] = {Slot{.SlotIndex = 0,
                             .RequiredProgress = 5,
                             .RewardType = Quellmark::StageRewardType::Gold,
                             .RewardAmount = 500,
                             .State = HordeRewardSlotState::Claimed},
                        Slot{.SlotIndex = 1,
                             .RequiredProgress = -1,
                             .RewardType = Quellmark::StageRewardType::Gem,
                             .RewardAmount = 30,
                             .State = HordeRewardSlotState::Claimable}};
    auto lobby = Open();
    // Order 0 lies two days ahead of today's order 1.
    lobby->OnLeftThemeClicked();
    EXPECT_EQ(lobby->ViewingIndex(), 0);
    EXPECT_EQ(Text("Difficulty"), "3 >> 4");
    EXPECT_EQ(Text("StartLabel"), "Claim Rewards");
    // Two days ahead means 5000 + 86400 = 91400 seconds, which is 1 day and 1 hour with the
    // minutes dropped.
    EXPECT_EQ(Text("OpenTime"), "Opens in 1d 1h");
    EXPECT_EQ(Text("BestScore"), "");
    const auto& cells = view->RewardItems();
    ASSERT_GE(cells.size(), 3u);
    EXPECT_TRUE(cells[1]->Owner().IsActiveSelf());
    // The theme has two slots, so the third cell is hidden.
    EXPECT_FALSE(cells[2]->Owner().IsActiveSelf());
    EXPECT_EQ(cells[1]->State(), HordeRewardSlotState::Claimable);
    loop.RunFrames(20);
    Screenshot("horde-lobby-other-day");

    // The entry has not answered, yet a claim needs none.
    view->GameStartButton()->Click();
    // The claim went to the theme on the page, 12, and not to today's 13.
    EXPECT_EQ(horde->claimedThemes, (std::vector<std::int32_t>{12}));
    EXPECT_EQ(Text("Difficulty"), "Difficulty 4");
    EXPECT_EQ(Text("StartLabel"), "Today's Theme");
    // Another day's start without a claim does nothing; the arrows wrap back to today.
    view->GameStartButton()->Click();
    EXPECT_EQ(launcher->starts, 0);
    lobby->OnLeftThemeClicked();
    EXPECT_EQ(lobby->ViewingIndex(), 2);
    // Page 2 is theme 11, tomorrow's: 5000 seconds are 0 days and 1 hour.
    EXPECT_EQ(Text("OpenTime"), "Opens in 0d 1h");
    lobby->OnGoToTodayClicked();
    EXPECT_EQ(lobby->ViewingIndex(), 1);
    EXPECT_EQ(Text("OpenTime"), "");
}

// The badge shows a picture only for a tier it has one for, and keeps the tier it was given; a track cell
// shows a box at least once and draws the line to the next cell only when asked, lit by the next state.
TEST_F(HordeLobbyTest, TheBadgeAndTheTrackCellShowOnlyWhatTheyAreGiven)
{
    Open();
    const auto& badge = view->TierIcon();
    const auto badgeImage = badge->Owner().GetComponentInChildren<Engine::Ui::Image>(true);
    ASSERT_TRUE(badgeImage);
    // Gold is set before each of these values, so the picture is known to be on and the check
    // proves that the value itself turns it off.
    for (const auto tier : {HordeTier::None, static_cast<HordeTier>(-1), static_cast<HordeTier>(8)})
    {
        badge->SetTier(HordeTier::Gold);
        ASSERT_TRUE(badgeImage->IsEnabled());
        badge->SetTier(tier);
        EXPECT_FALSE(badgeImage->IsEnabled()) << static_cast<int>(tier);
        EXPECT_EQ(badge->Tier(), tier);
    }

    const auto& cell = view->RewardItems().at(0);
    const auto icon = cell->Owner().GetComponentInChildren<Quellmark::CurrencyIconView>(true);
    const auto lineOn = cell->Owner().FindChild("LineOn");
    const auto lineOff = cell->Owner().FindChild("LineOff");
    ASSERT_TRUE(icon && lineOn && lineOff);
    // The slot holds a random box with an amount of 0, yet the icon has to show 1.
    HordeRewardSlotStatus box{.SlotIndex = 0,
                              .RequiredProgress = 5,
                              .RewardType = Quellmark::StageRewardType::None,
                              .RewardAmount = 0,
                              .RandomBoxId = 5,
                              .State = HordeRewardSlotState::Locked};
    // The last two arguments say whether a line to the next cell is drawn and whether it is lit.
    // When no line is drawn, the second has no effect, as the third call shows.
    cell->Bind(box, "5", true, true);
    EXPECT_EQ(icon->CurrentRandomBoxId(), 5);
    EXPECT_EQ(icon->CurrentAmount(), 1);
    EXPECT_TRUE(lineOn->IsActiveSelf());
    EXPECT_FALSE(lineOff->IsActiveSelf());
    cell->Bind(box, "5", true, false);
    EXPECT_FALSE(lineOn->IsActiveSelf());
    EXPECT_TRUE(lineOff->IsActiveSelf());
    cell->Bind(box, "5", false, true);
    EXPECT_FALSE(lineOn->IsActiveSelf());
    EXPECT_FALSE(lineOff->IsActiveSelf()) << "the last cell of the track has no line";
}

TEST_F(HordeLobbyTest, AnEntryAnsweredAfterTheLobbyWasOpenedAgainIsDropped)
{
    auto lobby = Open();
    lobby->OnCloseClicked();
    loop.RunFrames(30);
    lobby = Open();
    // Index 0 belongs to the first opening, which is closed by now. Its success must not settle
    // the entry of the second opening.
    season->Answer(0, HordeSeasonEnterError::None);
    loop.RunFrames(2);
    EXPECT_TRUE(lobby->IsEnterPending());
    // The second opening's own answer does count: a failure ends the wait as well, and its error
    // is kept for the presses that follow.
    season->Answer(1, HordeSeasonEnterError::Failed);
    loop.RunFrames(2);
    EXPECT_FALSE(lobby->IsEnterPending());
    EXPECT_EQ(lobby->EnterError(), HordeSeasonEnterError::Failed);
}

} // namespace
} // namespace Testing::HordeLobby
