// The lobby as the game builds it: the real templates, art, texts and config rows, over the real stage,
// milestone and stamina rules, in an offscreen window on virtual time.
#include "game/ui/lobby/LobbyScreenTestSupport.h"

#include <gtest/gtest.h>

namespace {

using namespace Testing::LobbyScreen;

TEST_F(LobbyScreenTest, OpensOnTheMainTabWithTheSelectedStagesTrack)
{
    // The fixture's OpenLobby builds the screen and fills `lobby`, `section` and the other
    // handles, so the rows and bindings a test needs go in before it and the handles are read
    // after it.
    OpenLobby();
    EXPECT_EQ(lobby->CurrentTabIndex(), 2);
    EXPECT_TRUE(lobby->Owner().FindChild("MainTab")->IsActiveSelf());
    EXPECT_FALSE(lobby->Owner().FindChild("ShopTab")->IsActiveSelf());
    EXPECT_EQ(Text("MainTab/Content/highestWaveText"), "최고 웨이브 0");
    // Blocks are indexed by milestone, not by wave. With 5 and 15 left out, the wave is the index
    // plus one up to wave 4, plus two from wave 6 and plus three from wave 16: block 10 is wave
    // 12, block 17 is wave 20.
    const auto& blocks = section->Blocks();
    EXPECT_EQ(blocks[0]->Wave(), 1);
    // Stage 1 lists a milestone on every wave but 5 and 15, up to its last, wave 20.
    EXPECT_EQ(blocks[17]->Wave(), 20);
    EXPECT_EQ(blocks[0]->State(), WaveMilestoneState::Locked);
    // The unlock milestone (wave 12) names the planet of the stage it opens.
    EXPECT_EQ(blocks[10]->Wave(), 12);
    EXPECT_TRUE(blocks[10]->IsUnlockNoticeShown());
    EXPECT_FALSE(blocks[9]->IsUnlockNoticeShown());
    EXPECT_NE(blocks[10]->UnlockNoticeText().find("글라시아"), std::string::npos);

    // Each block stands on the stage's picture at its own floor index: the halo, the pad at the ends.
    const auto picture = [](const Handle<Quellmark::Ui::WaveMilestoneBlockView>& block, const char* part) {
        // A disabled image or one without a sprite gives an empty name, so a part that is not
        // drawn fails the comparison instead of passing on a sprite left in a hidden image.
        auto image = block->Owner().FindChild(part)->GetComponent<Engine::Ui::Image>();
        return image->IsEnabled() && image->Sprite() ? image->Sprite()->Name : std::string();
    };
    EXPECT_EQ(picture(blocks[0], "Floor"), "floor_s1_halo");
    EXPECT_EQ(picture(blocks[16], "Floor"), "floor_s1_halo");
    EXPECT_EQ(picture(blocks[17], "Floor"), "floor_s1_pad");
    EXPECT_EQ(picture(section->BunkerBlock(), "Floor"), "floor_s1_pad");
    // The floors stand past the middle tiles, which keep taking turns.
    EXPECT_EQ(picture(blocks[0], "Tile"), "tile_s1_first");
    // The two middle tiles alternate from block 1, so odd blocks carry a and even ones b; block 16
    // is the last middle tile before the stage's own last tile.
    EXPECT_EQ(picture(blocks[1], "Tile"), "tile_s1_mid_a");
    EXPECT_EQ(picture(blocks[16], "Tile"), "tile_s1_mid_b");
    EXPECT_EQ(picture(blocks[17], "Tile"), "tile_s1_last");
}

TEST_F(LobbyScreenTest, TheBattleButtonSpendsExactlyTheCostOrNothing)
{
    // The saved record has to be in the store before the lobby opens, so that stamina starts at 5,
    // which is exactly the price of one battle.
    auto data = std::make_shared<Quellmark::StaminaData>();
    data->CurrentStamina = 5;
    // Stamped with the virtual present, so no recovery time has passed that could add to the 5.
    data->LastRecoveryTimestamp = clock.Now.ToIsoString();
    store.AddOrReplaceData(data);
    store.SaveData<Quellmark::StaminaData>();
    OpenLobby();
    auto battle = Find("MainTab/Content/Battle");

    battle->Click();
    EXPECT_EQ(stamina->Current().Value(), 0);
    EXPECT_EQ(statechart->Triggered, (std::vector<std::string>{"GameStartRequested"}));

    // One short of the price. The press must neither take the 4 that are there nor go below zero;
    // it offers the refills instead.
    stamina->Current().SetValue(4);
    EXPECT_FALSE(service->IsVisible<StaminaDetailPopupPresenter>());
    battle->Click();
    // The popup needs some frames to come up, while the refusal itself is already decided at the
    // click.
    loop.RunFrames(10);
    EXPECT_EQ(stamina->Current().Value(), 4);
    // The size is still 1 from the first press, so the refused one sent no second start request.
    EXPECT_EQ(statechart->Triggered.size(), 1u);
    EXPECT_TRUE(service->IsVisible<StaminaDetailPopupPresenter>());
}

TEST_F(LobbyScreenTest, TheStaminaPopupShowsTheRefillsLeftAndTheTimeToTheDailyReset)
{
    auto popup = OpenStaminaPopup();
    // A missing child reads as "(none)", which tells a wrong path from a label that is there but
    // empty.
    auto text = [&](std::string_view path) {
        auto found = popup->Owner().FindChild(std::string("Body/") + std::string(path));
        return found ? found->GetComponent<Engine::Ui::Label>()->Text() : std::string("(none)");
    };
    // Noon UTC: twelve hours to the reset.
    EXPECT_EQ(text("ResetTimer"), "<sprite name=\"icon_ingame_cool time_0\">12:00:00");
    // Nothing has been used yet today, so the count stands at its full three; the test after this
    // one sees it drop to 2.
    EXPECT_EQ(text("Refills/Ad/Button/Count"), "3/3");
    EXPECT_EQ(text("Refills/Ad/Button/Amount"), "x5");
    EXPECT_EQ(text("Refills/Gem/Button/Cost"), "<sprite name=\"icon_gem\">50");
    EXPECT_EQ(text("Refills/Gem/Button/Amount"), "x10");
    // The shipped row names the store's stamina package, not bought yet: its card is offered.
    EXPECT_TRUE(stamina->StaminaPackageAvailable().Value());
    auto package = popup->Owner().FindChild("Body/Package");
    ASSERT_TRUE(package);
    EXPECT_TRUE(package->IsActiveSelf());

    // Part of a second is cut off, not rounded: 5.9 shows as 00:00:05. The label follows the
    // model's value at once, without a frame being run.
    stamina->DailyResetRemainingSeconds().SetValue(5.9f);
    EXPECT_EQ(text("ResetTimer"), "<sprite name=\"icon_ingame_cool time_0\">00:00:05");
    // At zero this timer keeps its zeros, unlike the HUD's recovery timer, which is emptied.
    stamina->DailyResetRemainingSeconds().SetValue(0.0f);
    EXPECT_EQ(text("ResetTimer"), "<sprite name=\"icon_ingame_cool time_0\">00:00:00");

    // A gem refill moves the price to the next step at once.
    wallet.Gem().SetValue(500);
    // Read just before the refill, so the check measures only what the refill adds, whatever the
    // popup opened with.
    const auto before = stamina->Current().Value();
    popup->OnGemClicked();
    EXPECT_EQ(stamina->Current().Value(), before + 10);
    // The first refill cost 50 and the next costs 100. The label has to change while the popup
    // stays open, as a player may press again straight away.
    EXPECT_EQ(text("Refills/Gem/Button/Cost"), "<sprite name=\"icon_gem\">100");
}

TEST_F(LobbyScreenTest, TheStaminaPopupShowsOneAdAPressAndGrantsOnlyAWatchedOne)
{
    auto popup = OpenStaminaPopup();
    const auto before = stamina->Current().Value();

    // The first press leaves its ad unfinished, so the second finds the popup busy and is dropped:
    // one placement is recorded, not two.
    popup->OnAdClicked();
    popup->OnAdClicked();
    EXPECT_EQ(ads->Placements, (std::vector<std::string>{"stamina_ad_recharge"}));
    // False means that the ad ended without being watched through. The popup must then grant
    // nothing, say so and become free again.
    ads->Pending.TrySetResult(false);
    loop.RunFrames(2);
    EXPECT_EQ(stamina->Current().Value(), before);
    ASSERT_FALSE(toasts->Shown.empty());
    // The toast says that no reward can be given because the ad was not watched to the end.
    EXPECT_EQ(toasts->Shown.back(), "광고를 끝까지 시청하지 않아 보상을 받을 수 없습니다.");
    // The busy mark has to be lifted after a refused ad too, or the press that follows would be
    // dropped like the second one above.
    EXPECT_FALSE(popup->IsAdBusy());

    popup->OnAdClicked();
    // The press above started an ad of its own, so this result answers that one and not the
    // refused one.
    ads->Pending.TrySetResult(true);
    loop.RunFrames(2);
    EXPECT_EQ(stamina->Current().Value(), before + 5);
    // Three less the one watched. The ad that was broken off used up none of the day's refills.
    EXPECT_EQ(stamina->AdRechargeRemainingCount().Value(), 2);

    // The refill shows what it gave, and the ad button waits until that is closed.
    loop.RunFrames(10);
    auto reward = service->GetUi<Quellmark::RewardPopupPresenter>();
    ASSERT_TRUE(reward && reward->IsOpen());
    auto rewardView = reward->Owner().GetComponent<Quellmark::RewardPopupView>();
    // An assert rather than an expect, since the next checks read the first icon.
    ASSERT_EQ(rewardView->SpawnedIcons().size(), 1u);
    EXPECT_EQ(rewardView->SpawnedIcons()[0]->CurrentType(), Quellmark::StageRewardType::Stamina);
    EXPECT_EQ(rewardView->SpawnedIcons()[0]->CurrentAmount(), 5);
    // Stamina has already been granted here, yet the popup stays busy: it waits for the reward
    // popup, not only for the ad.
    EXPECT_TRUE(popup->IsAdBusy());
    rewardView->SkipAppear();
    reward->Confirm();
    loop.RunFrames(2);
    EXPECT_FALSE(popup->IsAdBusy());

    // With none left today no ad is shown: the daily limit's toast instead.
    stamina->AdRechargeRemainingCount().SetValue(0);
    popup->OnAdClicked();
    // The two placements are the refused ad and the watched one. The press with nothing left added
    // no third.
    EXPECT_EQ(ads->Placements.size(), 2u);
    EXPECT_EQ(toasts->Shown.back(), "오늘의 광고 충전을 모두 사용했습니다.");
}

// Just past UTC midnight, before the stamina service's next tick has started the day, the day's
// refills are there: a press shows an ad, and only a watched one refills.
TEST_F(LobbyScreenTest, AnAdPressJustPastMidnightShowsAnAdForTheNewDaysRefill)
{
    auto popup = OpenStaminaPopup();
    // The old day's refills are used up directly through the service, with no ad and no popup
    // involved.
    for (int i = 0; i < stamina->AdRechargeMaxPerDay(); ++i)
        ASSERT_TRUE(staminaService->TryAdRecharge());
    ASSERT_FALSE(stamina->IsAdRechargeAvailable());
    // Taken after the loop, so the refills it granted are not counted in the later comparison.
    const auto before = stamina->Current().Value();

    // Half a second into the new UTC day. No frame is run between this and the press, so the
    // service has not ticked and the model still holds yesterday's empty count.
    clock.Now = Engine::DateTime::FromParts(2026, 12, 29, 0, 0, 0, 500, Engine::DateTimeKind::Utc);
    popup->OnAdClicked();
    EXPECT_EQ(ads->Placements, (std::vector<std::string>{"stamina_ad_recharge"}));
    EXPECT_EQ(stamina->Current().Value(), before) << "no refill before the ad is watched";
    ads->Pending.TrySetResult(true);
    loop.RunFrames(2);
    EXPECT_EQ(stamina->Current().Value(), before + stamina->AdRechargeAmount());
    // One below the full count: the new day began with all its refills and this ad took the first.
    // Had yesterday's count been kept, there would have been none to take.
    EXPECT_EQ(stamina->AdRechargeRemainingCount().Value(), stamina->AdRechargeMaxPerDay() - 1);
}

// The popup may go while its ad plays: an ad watched to the end still refills.
TEST_F(LobbyScreenTest, AnAdWatchedAfterThePopupWentStillRefills)
{
    auto popup = OpenStaminaPopup();
    const auto before = stamina->Current().Value();
    popup->OnAdClicked();
    // The ad must already be running before the popup goes, otherwise the test would show nothing
    // about a result that arrives late.
    ASSERT_EQ(ads->Placements.size(), 1u);

    // The popup is destroyed, the test's own handle dropped and frames run before the ad ends, so
    // the refill cannot depend on the popup still being there.
    popup->Owner().Destroy();
    popup = {};
    loop.RunFrames(2);
    ads->Pending.TrySetResult(true);
    loop.RunFrames(10);
    EXPECT_EQ(stamina->Current().Value(), before + stamina->AdRechargeAmount());
    EXPECT_EQ(stamina->AdRechargeRemainingCount().Value(), stamina->AdRechargeMaxPerDay() - 1);
}

TEST_F(LobbyScreenTest, ClaimsGoInOrderAndTheBunkerFliesToTheClaimedBlock)
{
    OpenLobby();
    // Wave 5 has no milestone of its own, so this makes blocks 0 to 3 claimable, waves 1 to 4.
    Reach(5);
    loop.RunFrames(2);
    EXPECT_EQ(section->Blocks()[0]->State(), WaveMilestoneState::Claimable);

    // Block 2 is claimable by its wave, but blocks 0 and 1 come before it unclaimed. The toast
    // asks the player to take the earlier reward first.
    TapReward(2);
    EXPECT_EQ(toasts->Shown, (std::vector<std::string>{"이전 보상을 먼저 받아 주세요."}));
    const auto gold = wallet.Gold().Value();
    TapReward(0);
    // The gold is paid with the tap, before the flight has run; the flight only shows it.
    EXPECT_EQ(wallet.Gold().Value(), gold + 158);
    Fly();
    // The bunker is hung under the block it lands on, so comparing the ids of parent and block
    // tells where it stands without measuring positions.
    EXPECT_EQ(section->Bunker()->ParentObject().InstanceId(), section->Blocks()[0]->Owner().InstanceId());
    EXPECT_EQ(section->Blocks()[0]->State(), WaveMilestoneState::Completed);
    EXPECT_FALSE(section->Blocks()[0]->IsEnemySlotActive());
    // Once the flight is over the track must scroll again, or the player could not get to the
    // later milestones.
    EXPECT_TRUE(section->ScrollView()->IsEnabled());
}

TEST_F(LobbyScreenTest, AMilestoneNotReachedYetTellsWhatItsRewardIs)
{
    OpenLobby();
    // Wave 1 makes only block 0 claimable, so block 1, wave 2, is the nearest one still locked.
    Reach(1);
    loop.RunFrames(2);
    ASSERT_EQ(section->Blocks()[1]->State(), WaveMilestoneState::Locked);
    // This pins the shipped row. If that milestone stops giving gems, the test ends here with a
    // clear reason and not further down at the popup.
    ASSERT_EQ(section->Blocks()[1]->RewardType(), Quellmark::StageRewardType::Gem);
    const auto gems = wallet.Gem().Value();
    TapReward(1);
    // The popup comes up over some frames. The wait is bounded, so a popup that never opens fails
    // the assert below instead of hanging the run.
    for (int i = 0; i < 10 && !service->IsVisible<Quellmark::ItemDetailPopupPresenter>(); ++i)
        loop.RunFrames(1);
    ASSERT_TRUE(service->IsVisible<Quellmark::ItemDetailPopupPresenter>());
    EXPECT_EQ(service->GetUi<Quellmark::ItemDetailPopupPresenter>()->Data().Type, Quellmark::StageRewardType::Gem);
    EXPECT_EQ(service->GetUi<Quellmark::ItemDetailPopupPresenter>()->Data().DisplayAmount,
              section->Blocks()[1]->RewardAmount())
        << "the detail tells how many the milestone gives";
    // Without this, two amounts of zero would satisfy the comparison above.
    EXPECT_GT(section->Blocks()[1]->RewardAmount(), 0);
    EXPECT_EQ(section->Blocks()[1]->State(), WaveMilestoneState::Locked);
    EXPECT_EQ(wallet.Gem().Value(), gems);
    // A locked block explains itself and does not give the toast about order, although block 0
    // before it is unclaimed.
    EXPECT_TRUE(toasts->Shown.empty());
}

TEST_F(LobbyScreenTest, AUnitMilestoneNotReachedYetOpensItsUnitsPage)
{
    OpenLobby();
    Reach(1);
    loop.RunFrames(2);
    ASSERT_EQ(section->Blocks()[8]->State(), WaveMilestoneState::Locked);
    // Block 8 is wave 10, whose reward is the unit with config id 4. Its own page is opened by
    // that id, in place of the general item popup.
    ASSERT_EQ(section->Blocks()[8]->RewardCurrencyIcon()->CurrentUnitConfigId(), 4);
    TapReward(8);
    for (int i = 0; i < 10 && !service->IsVisible<Quellmark::Ui::UnitDetailPopupPresenter>(); ++i)
        loop.RunFrames(1);
    ASSERT_TRUE(service->IsVisible<Quellmark::Ui::UnitDetailPopupPresenter>());
    EXPECT_EQ(service->GetUi<Quellmark::Ui::UnitDetailPopupPresenter>()->Data().UnitConfigId, 4);
    EXPECT_FALSE(service->IsVisible<Quellmark::ItemDetailPopupPresenter>());
    EXPECT_TRUE(units.Claims.empty()) << "looking claims nothing";
}

TEST_F(LobbyScreenTest, AClaimDuringTheLastClaimsFlightWaitsForItsEnd)
{
    OpenLobby();
    Reach(5);
    loop.RunFrames(2);
    const auto gold = wallet.Gold().Value();
    TapReward(0);
    // Six frames are a tenth of a second at sixty a second, so the next tap falls in the middle of
    // the flight.
    loop.RunFrames(6);
    TapReward(1);
    EXPECT_EQ(section->Blocks()[1]->State(), WaveMilestoneState::Claimable) << "refused while the bunker flies";
    // Only block 0 has paid. The refused tap must leave both the state and the wallet alone, so
    // that the same block can be claimed after the flight.
    EXPECT_EQ(wallet.Gold().Value(), gold + 158);
    Fly();
    TapReward(1);
    // Right after the tap it is only certain that the block is no longer claimable; Completed is
    // checked once the flight has landed.
    EXPECT_NE(section->Blocks()[1]->State(), WaveMilestoneState::Claimable);
    Fly();
    EXPECT_EQ(section->Bunker()->ParentObject().InstanceId(), section->Blocks()[1]->Owner().InstanceId());
    EXPECT_EQ(section->Blocks()[1]->State(), WaveMilestoneState::Completed);
}

TEST_F(LobbyScreenTest, TheFirstBossMilestoneGivesItsUnitOnceAndShowsItInTheAcquirePopup)
{
    OpenLobby();
    Reach(10);
    loop.RunFrames(2);
    // Takes blocks 0 to 7, waves 1 to 4 and 6 to 9, because block 8 would be refused while an
    // earlier one is unclaimed.
    ClaimInOrder(8);
    ASSERT_EQ(section->Blocks()[8]->Wave(), 10);
    EXPECT_TRUE(units.Claims.empty());

    TapReward(8);
    // The claim is recorded at the tap, before any popup is up, so the unit does not depend on the
    // player confirming something later.
    EXPECT_EQ(units.Claims, std::vector<std::int32_t>{4}) << "the snowbee is given with the claim";
    // At most 600 frames, as the popup may have to wait for the bunker's flight.
    for (int i = 0; i < 600 && !service->IsVisible<Quellmark::ItemAcquirePopupPresenter>(); ++i)
        loop.RunFrames(1);
    ASSERT_TRUE(service->IsVisible<Quellmark::ItemAcquirePopupPresenter>());
    EXPECT_FALSE(service->IsVisible<Quellmark::RewardPopupPresenter>());
    // A second tap on the claimed block, and the popup's confirm, give nothing more.
    TapReward(8);
    Fly();
    // The whole list is compared, so a second grant of the same unit would show as {4, 4}.
    EXPECT_EQ(units.Claims, std::vector<std::int32_t>{4});
    EXPECT_EQ(section->Blocks()[8]->State(), WaveMilestoneState::Completed);
}

// A reward that is no currency, tapped 0.1 s after the claim before it: the tap during that flight is
// neither recorded nor granted, and the next tap gives the unit once and shows it.
TEST_F(LobbyScreenTest, AUnitMilestoneTappedDuringTheLastClaimsFlightIsGivenOnceByTheNextTap)
{
    OpenLobby();
    Reach(10);
    loop.RunFrames(2);
    // Leaves block 7, wave 9, as the next in order, so the flight in this test is the one of a
    // currency reward.
    ClaimInOrder(7);
    const auto gems = wallet.Gem().Value();
    TapReward(7);
    loop.RunFrames(6);
    TapReward(8);
    EXPECT_TRUE(units.Claims.empty());
    EXPECT_EQ(section->Blocks()[8]->State(), WaveMilestoneState::Claimable);
    // Progress is asked by wave, not by block index: 10 here is the milestone of block 8.
    EXPECT_FALSE(progress->IsClaimed(10));

    // The first claim's popup is still up when its flight has ended.
    auto flight = track->BunkerSequenceTask();
    // The wait watches the flight's own task, so the checks after it see the moment when the
    // flight is over but its reward popup is still open.
    for (int i = 0; i < 600 && !flight.IsCompleted(); ++i)
        loop.RunFrames(1);
    ASSERT_TRUE(service->IsVisible<Quellmark::RewardPopupPresenter>());
    // The gems of block 7 came exactly once, although another tap fell into its flight.
    EXPECT_EQ(wallet.Gem().Value(), gems + 29);
    // The popup still being open must not hold this tap back, since only the flight blocks a
    // claim.
    TapReward(8);
    EXPECT_EQ(units.Claims, std::vector<std::int32_t>{4});
    EXPECT_TRUE(progress->IsClaimed(10));
    Fly();
    EXPECT_EQ(units.Claims, std::vector<std::int32_t>{4});
    EXPECT_EQ(section->Blocks()[8]->State(), WaveMilestoneState::Completed);
}

TEST_F(LobbyScreenTest, TheUnlockMilestoneOpensTheNextStageWhichCanBeChosen)
{
    OpenLobby();
    std::vector<std::int32_t> cinematics;
    // Declared after the list its callback fills, so it goes out of scope before that list does.
    Engine::LifetimeToken listening;
    broker->Subscribe<Quellmark::StageUnlockCinematicRequestedMessage>(
        {listening, [&](const auto& m) { cinematics.push_back(m.UnlockedStageId); }});
    Reach(12);
    loop.RunFrames(2);
    ClaimInOrder(12);
    // The exact list shows that the cinematic was asked for once and names the opened stage, 2,
    // not the stage just played.
    EXPECT_EQ(cinematics, (std::vector<std::int32_t>{2}));

    // The next stage is open; choosing it rebinds the track to its own milestones.
    stages->MarkStageCleared(1);
    loop.RunFrames(2);
    EXPECT_FALSE(section->Blocks()[11]->IsUnlockNoticeShown()) << "claimed, so gone at the next refresh";
    auto next = Find("MainTab/Content/Milestones/NextStage");
    ASSERT_TRUE(next->Owner().IsActiveSelf());
    next->Click();
    loop.RunFrames(30);
    EXPECT_EQ(stages->SelectedStageId(), 2);
    // Block 0 was completed on stage 1. Locked here shows that the block now stands for stage 2,
    // where no wave has been reached, as the highest wave of 0 says too.
    EXPECT_EQ(section->Blocks()[0]->State(), WaveMilestoneState::Locked);
    EXPECT_EQ(Text("MainTab/Content/highestWaveText"), "최고 웨이브 0");
}

// A cleared stage's banner shows its line at the first tap, in place of the prompt, and leads on to the
// next stage at the second.
TEST_F(LobbyScreenTest, AClearedStagesBannerSpeaksAtTheFirstTapAndLeadsOnAtTheSecond)
{
    OpenLobby();
    stages->MarkStageCleared(1);
    // Clearing and opening are two calls; stage 2 has to be open for the banner's second tap to
    // have somewhere to lead.
    stages->TryUnlockNextStage(1);
    loop.RunFrames(2);
    auto banner = Find("MainTab/Content/Milestones/Banner");
    ASSERT_TRUE(banner);
    const auto& line = banner->Owner().FindChild("Line");
    const auto& prompt = banner->Owner().FindChild("Placeholder");
    ASSERT_TRUE(line && prompt);
    // Before the first tap the prompt stands alone. Line and prompt swap places, so they are never
    // to be seen together.
    EXPECT_FALSE(line->IsActiveSelf());
    EXPECT_TRUE(prompt->IsActiveSelf());

    banner->Click();
    loop.RunFrames(2);
    EXPECT_EQ(stages->SelectedStageId(), 1) << "the first tap only speaks";
    EXPECT_TRUE(line->IsActiveSelf());
    EXPECT_FALSE(prompt->IsActiveSelf());
    // Only the start of the key is checked, as the ending after "cleared." is not fixed by this
    // test.
    EXPECT_TRUE(track->BannerDialogueKey().starts_with("stage.1.line.cleared.")) << track->BannerDialogueKey();

    banner->Click();
    loop.RunFrames(30);
    EXPECT_EQ(stages->SelectedStageId(), 2);
    // The mark must be taken back once the next stage is shown, as it tells that the banner is
    // still on its way.
    EXPECT_FALSE(track->IsBannerAdvancing());
}

// A stage with fewer milestones than blocks hides the blocks it leaves, so that none keeps another stage's
// reward; every block listens from the first build, so that a later stage with more milestones claims and
// explains on all of them.
TEST_F(LobbyScreenTest, AStageWithFewerMilestonesHidesTheBlocksItLeavesAndTheNextStagesBlocksAllAnswer)
{
    // The replaced rows have to be complete before the lobby opens, because its first build
    // decides which blocks are shown.
    milestoneRows.emplace();
    int stageOneRows = 0;
    // Rows of other stages are kept without being counted, since the second half of the condition
    // runs only for stage 1. Its rows 0 to 11 pass and the rest are left out, which makes twelve.
    for (const auto& row : configs->GetConfigsList<Quellmark::WaveMilestoneRewardConfig>())
        if (row.StageId != 1 || stageOneRows++ < 12)
            milestoneRows->push_back(row);
    OpenLobby();
    // Both sides of the edge are looked at: block 11 is the twelfth milestone, block 12 the first
    // with none, and block 17 the last of all.
    EXPECT_TRUE(section->Blocks()[11]->Owner().IsActiveSelf());
    EXPECT_FALSE(section->Blocks()[12]->Owner().IsActiveSelf()) << "stage 1 has twelve milestones here";
    EXPECT_FALSE(section->Blocks()[17]->Owner().IsActiveSelf());

    Reach(12);
    ASSERT_TRUE(stages->TrySelect(2));
    loop.RunFrames(30);
    ASSERT_TRUE(section->Blocks()[17]->Owner().IsActiveSelf());
    // Block 17 has had no milestone until now. Its wave, 28, lies beyond stage 1's last wave, 20,
    // so the data can only be stage 2's.
    EXPECT_EQ(section->Blocks()[17]->Wave(), 28);
    ASSERT_EQ(section->Blocks()[17]->State(), WaveMilestoneState::Locked);
    TapReward(17);
    for (int i = 0; i < 10 && !service->IsVisible<Quellmark::ItemDetailPopupPresenter>(); ++i)
        loop.RunFrames(1);
    EXPECT_TRUE(service->IsVisible<Quellmark::ItemDetailPopupPresenter>()) << "the last block tells its reward";
}

TEST_F(LobbyScreenTest, TabsSwitchTheirContentAndTheHudsCounters)
{
    // The tab indices used in these tests are 0 for the shop, 1 for units and 2 for the main tab.
    OpenLobby();
    Find("TabBar/Unit/Hit")->Click();
    loop.RunFrames(20);
    EXPECT_EQ(lobby->CurrentTabIndex(), 1);
    EXPECT_FALSE(lobby->Owner().FindChild("MainTab")->IsActiveSelf());
    // The unit tab trades the stamina counter for the reinforcement stones and hides the profile;
    // the way back has to restore them.
    EXPECT_FALSE(lobby->Owner().FindChild("Hud/Stamina")->IsActiveSelf());
    EXPECT_TRUE(lobby->Owner().FindChild("Hud/ReinforcementStone")->IsActiveSelf());
    EXPECT_FALSE(lobby->Owner().FindChild("Hud/Profile")->IsActiveSelf());

    Find("TabBar/Main/Hit")->Click();
    loop.RunFrames(20);
    EXPECT_EQ(lobby->CurrentTabIndex(), 2);
    EXPECT_TRUE(lobby->Owner().FindChild("Hud/Stamina")->IsActiveSelf());
    EXPECT_TRUE(lobby->Owner().FindChild("Hud/Profile")->IsActiveSelf());

    // The settings handle swings with the tab, from wherever it stood.
    auto handle = lobby->Owner().FindChild("Hud/Settings/Icon");
    struct Swing
    {
        const char* Tab;
        float Angle;
    };
    // Each swing starts from the angle the one before it left, so Shop to Relic is a half turn
    // from 90 to -90, and Main has to bring the handle back to 0.
    for (auto [tab, angle] : {Swing{"Shop", 90.0f}, Swing{"Relic", -90.0f}, Swing{"Unit", 45.0f},
                              Swing{"Skill", -45.0f}, Swing{"Main", 0.0f}})
    {
        Find(std::string("TabBar/") + tab + "/Hit")->Click();
        // Sixty frames let the swing finish, because the comparison below wants the end angle
        // itself and not one near it.
        loop.RunFrames(60);
        EXPECT_FLOAT_EQ(handle->Transform().LocalRotation(), angle) << tab;
    }
    EXPECT_FLOAT_EQ(Quellmark::Ui::OutgameHudPresenter::GetSettingsHandleAngle(7), 0.0f) << "an unknown tab";
}

TEST_F(LobbyScreenTest, OnlyATabWithContentShowsItsBadge)
{
    using namespace Quellmark;
    auto redDots = std::make_shared<RedDotService>();
    // The badges seen here hang on fixed paths; the item leaves need tables that this screen has not.
    RedDotInstaller::Install(*redDots, nullptr);
    // Bound before the lobby opens, so that its badges find the service while they are being
    // built.
    MainInstaller::Bind<Contracts::IRedDotService>(std::static_pointer_cast<Contracts::IRedDotService>(redDots));
    // The leaves are raised before any badge exists. A badge therefore has to read the value
    // already there and not only hear later changes.
    redDots->SetLeafValue(std::string(Contracts::RedDotPaths::Lobby_SkillTab_Research), 1);
    redDots->SetLeafValue(std::string(Contracts::RedDotPaths::Lobby_WaveMilestone), 1);
    OpenLobby();
    loop.RunFrames(2);
    EXPECT_TRUE(Find<RedDotView>("TabBar/Main/Badge")->IsLit());
    // The leaf belongs to the research node below the skill tab, so the light has travelled up
    // from it to the tab.
    EXPECT_TRUE(Find<RedDotView>("TabBar/Skill/Badge")->IsLit()) << "the skill tab has its board";
    EXPECT_FALSE(Find<RedDotView>("TabBar/Relic/Badge")->IsLit()) << "no relic can be upgraded";
}

TEST_F(LobbyScreenTest, ATabWithNothingInsideSaysSo)
{
    OpenLobby();
    // Every tab has its feature now, so the relic tab's is taken out to stand for one that has none.
    lobby->Owner().FindChild("RelicTab/Content")->Destroy();
    // Destroying only marks the object; this removes it now, so the relic tab is really empty when
    // it is chosen.
    scenes.DestroyDoomed();
    // One note serves all the tabs, so every switch has to decide anew whether it is shown. That
    // is why tabs with content are visited both before and after the empty one.
    auto note = lobby->Owner().FindChild("ComingSoon");
    ASSERT_TRUE(note);
    EXPECT_FALSE(note->IsActiveSelf()) << "the main tab has its content";
    Find("TabBar/Unit/Hit")->Click();
    loop.RunFrames(2);
    EXPECT_FALSE(note->IsActiveSelf()) << "the unit tab has its content";
    Find("TabBar/Shop/Hit")->Click();
    loop.RunFrames(2);
    EXPECT_FALSE(note->IsActiveSelf()) << "the shop tab has its sections";
    Find("TabBar/Relic/Hit")->Click();
    loop.RunFrames(2);
    EXPECT_TRUE(note->IsActiveSelf()) << "the relic tab lost its content";
    Find("TabBar/Skill/Hit")->Click();
    loop.RunFrames(2);
    EXPECT_FALSE(note->IsActiveSelf()) << "the skill tab has its board";
    Find("TabBar/Main/Hit")->Click();
    loop.RunFrames(2);
    EXPECT_FALSE(note->IsActiveSelf());
}

TEST_F(LobbyScreenTest, TheChargeGuidesConfirmShowsTheShopTabAndGlidesToWhatSellsTheMissingCurrency)
{
    using Quellmark::NavigateToShopMessage;
    using Quellmark::ShopSectionKind;
    OpenLobby();
    broker->PublishSafe(NavigateToShopMessage{.Section = ShopSectionKind::Gem});
    // Checked without running a frame: the tab changes as the message is published, and only the
    // scrolling takes time.
    EXPECT_EQ(lobby->CurrentTabIndex(), 0);
    auto shop = lobby->Owner().GetComponentInChildren<Quellmark::Shop::ShopTabView>(true);
    ASSERT_TRUE(shop);
    auto scroll = shop->ScrollRect();
    loop.RunFrames(30);
    // The position runs from 1 at the top to 0 at the bottom, so the last section ends at 0.
    EXPECT_NEAR(scroll->VerticalPosition(), 0.0f, 1e-4f) << "the gem packages are the last section";

    // Already on the shop tab, the guide only scrolls.
    auto diamond = lobby->Owner().GetComponentInChildren<Quellmark::Shop::DailyShopSection>(true)->DiamondCell();
    ASSERT_TRUE(diamond);
    broker->PublishSafe(NavigateToShopMessage{.Section = ShopSectionKind::Gold});
    loop.RunFrames(30);
    // Cells replaced by a rebuild would be removed here and leave the handle empty, which is what
    // the last check relies on.
    scenes.DestroyDoomed();
    // Gold lies neither at the top nor at the very end. Strictly between 0 and 1 shows that the
    // view moved up from the gems and did not simply jump to the start.
    EXPECT_GT(scroll->VerticalPosition(), 0.0f);
    EXPECT_LT(scroll->VerticalPosition(), 1.0f);
    EXPECT_TRUE(diamond) << "the tab's cells were not built again";
}

TEST_F(LobbyScreenTest, TheHudsStaminaOffersItsRefillsAndLetsGoWithTheLobby)
{
    OpenLobby();
    auto staminaButton = Find("Hud/Stamina/Hit");
    staminaButton->Click();
    loop.RunFrames(10);
    EXPECT_TRUE(service->IsVisible<StaminaDetailPopupPresenter>());
    // The popup opened first is closed again, otherwise the last check could not tell it from one
    // opened after the cleanup.
    service->CloseUi<StaminaDetailPopupPresenter>();
    loop.RunFrames(10);

    // Cleaned up, the HUD no longer answers.
    Find<Quellmark::Ui::OutgameHudPresenter>("Hud")->Cleanup();
    // The button itself is still in the scene and can be pressed; only its listener has gone.
    staminaButton->Click();
    loop.RunFrames(10);
    EXPECT_FALSE(service->IsVisible<StaminaDetailPopupPresenter>());
}

TEST_F(LobbyScreenTest, TheStaminaTimerCountsDownAndIsEmptyWhenNoTimeRemains)
{
    OpenLobby();
    auto timer = Find<Engine::Ui::Label>("Hud/Stamina/staminaTimerText");
    struct Step
    {
        float Remaining;
        const char* Shown;
    };
    // A last "00:00" is emptied too once the time is up.
    for (auto [remaining, shown] : {Step{125.7f, "02:05"}, Step{0.5f, "00:00"}, Step{0.0f, ""}, Step{0.0f, ""}})
    {
        // 125.7 is cut to 125 seconds, two minutes and five. Half a second still shows "00:00",
        // since time remains, and only zero empties the label. The second zero checks that an
        // unchanged value leaves it so.
        stamina->RecoveryRemainingSeconds().SetValue(remaining);
        EXPECT_EQ(timer->Text(), shown) << remaining;
        // The text is compared as a string_view, because comparing the two char pointers would
        // compare addresses.
        EXPECT_EQ(timer->Owner().IsActiveSelf(), std::string_view(shown) != "") << remaining;
    }
}

// A new player sees the gate locked with the level that opens it; it opens as the level is reached,
// and its badge follows the modes that are open.
TEST_F(LobbyScreenTest, BelowBothModesTheDungeonShowsItsLockAndLevelAndOpensWithTheLevel)
{
    // The gate reads its levels from these two tables, so they are registered before the lobby is
    // built.
    for (const char* table : {"HordeSettingsConfigs", "ArkSettingsConfigs"})
    {
        auto json = catalog->LoadAsync<Engine::JsonValue>(std::string("Configs/") + table);
        // The load finishes while the loop runs, so its result may only be read after these
        // frames.
        loop.RunFrames(2);
        Quellmark::ConfigTables::AssetFromJson(table, json.Result().Get().get())->RegisterTo(*configs);
    }
    OpenLobby();
    ASSERT_EQ(profile->Level().Value(), 1);
    const auto dungeon = lobby->Owner().FindChild("MainTab/Content/Dungeon");
    ASSERT_TRUE(dungeon);
    const auto badge = dungeon->FindChild("Badge");
    EXPECT_TRUE(dungeon->IsActiveSelf());
    EXPECT_TRUE(dungeon->FindChild("Locked")->IsActiveSelf());
    EXPECT_FALSE(badge->IsActiveSelf());
    // With no mode open the badge watches no node at all, so nothing waiting inside a locked mode
    // can light it.
    EXPECT_EQ(badge->GetComponent<Quellmark::RedDotView>()->NodePath(), "");
    ASSERT_TRUE(dungeon->FindChild("Locked/UnlockLevel")->IsActiveSelf());
    // The text says that the gate opens on reaching level 7, the lower of the two levels, as one
    // open mode is enough.
    EXPECT_EQ(Text("MainTab/Content/Dungeon/Locked/UnlockLevel"), "Lv.7 달성 시 개방");
    // The level's box, which its text never leaves, stands clear above the lock in every language.
    const auto levelBox = dungeon->FindChild("Locked/UnlockLevel")->GetComponent<Engine::Ui::RectTransform>();
    const auto lock = dungeon->FindChild("Locked/Lock")->GetComponent<Engine::Ui::RectTransform>();
    // Y grows upwards here: Y is a box's lower edge and YMax its upper, so the level's lower edge
    // lies above the lock's top.
    EXPECT_GT(levelBox->WorldBounds().Y, lock->WorldBounds().YMax());
    // The level stays inside the button's top, and the caption's box stands clear below the lock.
    const auto button = dungeon->GetComponent<Engine::Ui::RectTransform>();
    const auto caption = dungeon->FindChild("Caption")->GetComponent<Engine::Ui::RectTransform>();
    EXPECT_LT(levelBox->WorldBounds().YMax(), button->WorldBounds().YMax());
    EXPECT_GT(lock->WorldBounds().Y, caption->WorldBounds().YMax());
    dungeon->GetComponent<Engine::Ui::Button>()->Click();
    loop.RunFrames(5);
    // The locked gate stays clickable and answers with the level it needs; the duration beside it
    // is one second.
    EXPECT_EQ(toasts->Shown, std::vector<std::string>{"계정 레벨 7에 해금됩니다."});
    EXPECT_EQ(toasts->Durations, std::vector<float>{1.0f});

    struct Step
    {
        std::int32_t Level;
        const char* Path;
    };
    // At 7 only the first mode is open and the badge follows that mode's node. At 10 both are, so
    // it follows their common parent and lights for either.
    for (const auto& [level, path] : {Step{7, "Root/Lobby/Dungeon/Horde"}, Step{10, "Root/Lobby/Dungeon"}})
    {
        // No frame is run after the change: lock, level text and badge follow the level's value
        // directly.
        profile->Level().SetValue(level);
        EXPECT_FALSE(dungeon->FindChild("Locked")->IsActiveSelf()) << level;
        EXPECT_FALSE(dungeon->FindChild("Locked/UnlockLevel")->IsActiveSelf()) << level;
        EXPECT_TRUE(badge->IsActiveSelf()) << level;
        EXPECT_EQ(badge->GetComponent<Quellmark::RedDotView>()->NodePath(), path) << level;
    }

    // Without a profile nothing holds the gate back.
    profile->Level().SetValue(1);
    // The profile is taken away while another tab is shown, so that coming back makes the gate
    // look again. Level 1 was set before, so a gate still reading the old profile would be locked.
    Find("TabBar/Shop/Hit")->Click();
    loop.RunFrames(20);
    MainInstaller::Clean<Quellmark::IUserProfileModel>();
    Find("TabBar/Main/Hit")->Click();
    loop.RunFrames(20);
    EXPECT_FALSE(dungeon->FindChild("Locked")->IsActiveSelf());
    // With no level to compare, both modes count as open, so the badge goes to the parent node as
    // at level 10.
    EXPECT_EQ(badge->GetComponent<Quellmark::RedDotView>()->NodePath(), "Root/Lobby/Dungeon");
}

// The strip's portrait is the equipped icon in the equipped frame, and follows a new choice.
TEST_F(LobbyScreenTest, TheHudShowsTheEquippedIconAndFrameAndFollowsANewChoice)
{
    using namespace Quellmark;
    for (const char* table : {"ProfileIconConfigs", "ProfileFrameConfigs"})
    {
        auto json = catalog->LoadAsync<Engine::JsonValue>(std::string("Configs/") + table);
        loop.RunFrames(2);
        ConfigTables::AssetFromJson(table, json.Result().Get().get())->RegisterTo(*configs);
    }
    // These objects live on the test's stack and refer to one another, so their order of
    // declaration matters: each is built after what it uses and destroyed before it.
    ProfileCosmeticModel cosmetics{store, *configs, clock};
    Tavrik::Services::CommandService<ProfileCosmeticModel> cosmeticCommands{cosmetics, *broker};
    FormattingLocalization words("ko");
    ProfileCosmeticService cosmeticService(*configs, cosmetics, cosmeticCommands, *toasts, words, nullptr);
    // A shared pointer with an empty owner only points at the local model and never deletes it.
    // The binding is therefore good only while this test's locals live.
    MainInstaller::Bind<IProfileCosmeticModel>(
        std::shared_ptr<IProfileCosmeticModel>(std::shared_ptr<void>(), &cosmetics));
    MainInstaller::Bind<Contracts::IProfileCosmeticService>(
        std::shared_ptr<Contracts::IProfileCosmeticService>(std::shared_ptr<void>(), &cosmeticService));
    OpenLobby();
    loop.RunFrames(5);
    const auto shown = [this](const char* part) {
        auto image = Find<Engine::Ui::Image>(std::string("Hud/Profile/") + part);
        return image && image->Sprite() ? image->Sprite()->Name : std::string();
    };
    EXPECT_EQ(shown("Icon"), "profile_icon_torch");
    EXPECT_EQ(shown("Frame"), "profile_frame_basic");

    // Ownership comes first, as the equipping asserted below is for things the player owns. The
    // flag tells the two tables apart, since both ids are 2.
    cosmeticService.GrantOwnership(false, 2);
    cosmeticService.GrantOwnership(true, 2);
    ASSERT_TRUE(cosmeticService.Equip(false, 2));
    ASSERT_TRUE(cosmeticService.Equip(true, 2));
    loop.RunFrames(5);
    EXPECT_EQ(shown("Icon"), "profile_icon_snowbee");
    EXPECT_EQ(shown("Frame"), "profile_frame_flame");
    // The lobby has to be closed, its handle dropped and its objects destroyed before the test
    // returns, because the local model and service it uses end there.
    service->CloseUi<LobbyPresenter>(true);
    lobby = {};
    loop.RunFrames(3);
    scenes.DestroyDoomed();
}

TEST_F(LobbyScreenTest, PicturesInFiveLanguagesAtNineSixteenAndNineTwentyOne)
{
    for (const char* language : {"ko", "en", "ja", "zh-TW", "de"})
    {
        SCOPED_TRACE(language);
        OpenLobby(language);
        // Wave 7 makes blocks 0 to 5 claimable. With block 0 then taken, the picture holds
        // completed, claimable and locked blocks at once.
        Reach(7);
        TapReward(0);
        Fly();
        loop.RunFrames(60);
        ShotAt(std::string("lobby-") + language + "-9x16", 1080, 1920);
        ShotAt(std::string("lobby-") + language + "-9x21", 1080, 2520);
        // Each language opens a lobby of its own. The old one is closed and destroyed first and
        // the bindings are cleaned last, so nothing still alive loses a service it uses.
        service->CloseUi<LobbyPresenter>(true);
        loop.RunFrames(3);
        scenes.DestroyDoomed();
        MainInstaller::Clean();
    }
}

// The skill tab's board: every battle skill in its element's section, locked until collected.
TEST_F(LobbyScreenTest, TheSkillTabShowsEveryBattleSkillInItsSectionAndLetsGoOfItsCellsWhenLeft)
{
    using namespace Quellmark;
    // One skill from Fire and one from Thunder, set before the lobby opens. The rest stay locked,
    // and 102 stands for them below.
    skillsToUnlock = {SkillId::FromConfigId(101), SkillId::FromConfigId(305)};
    OpenLobby("en");
    Find("TabBar/Skill/Hit")->Click();
    loop.RunFrames(30);
    auto tab = Find<Ui::SkillCollectionTabPresenter>("SkillTab/Content");
    ASSERT_TRUE(tab && tab->Board());
    const auto& cells = tab->Board()->Cells();
    // Three sections of six skills each.
    ASSERT_EQ(cells.size(), 18u);
    // The hundreds give the section and the rest the place in it: the Ice grid runs from 201 to
    // 206, in that order.
    for (const auto& [section, first] : {std::pair{"Fire", 101}, std::pair{"Ice", 201}, std::pair{"Thunder", 301}})
    {
        auto grid = lobby->Owner().FindChild(std::string("SkillTab/Content/Board/Content/") + section + "/Cells/Grid");
        ASSERT_TRUE(grid) << section;
        ASSERT_EQ(grid->ChildCount(), 6u) << section;
        for (std::size_t grade = 0; grade < 6; ++grade)
            EXPECT_EQ(grid->Child(grade)->GetComponent<Ui::SkillCollectionCellView>()->ConfigId(),
                      first + static_cast<int>(grade));
    }
    // The id asked for has to be one on the board, since what the search finds is dereferenced
    // directly.
    auto cellOf = [&](int configId) {
        auto found = std::find_if(cells.begin(), cells.end(), [&](const auto& c) { return c->ConfigId() == configId; });
        return *found;
    };
    EXPECT_FALSE(cellOf(101)->IsLockShown());
    EXPECT_EQ(cellOf(101)->LevelText(), "Lv.1");
    EXPECT_TRUE(cellOf(101)->IsNewShown()) << "unlocked and not looked at";
    EXPECT_TRUE(cellOf(102)->IsLockShown());
    EXPECT_EQ(cellOf(102)->LevelText(), "");
    EXPECT_EQ(cellOf(102)->IconColor(), Ui::SkillCollectionCellView::LockedIconColor);
    EXPECT_TRUE(cellOf(101)->IconSprite() && cellOf(101)->BackgroundSprite()) << "the sprites arrived";
    // Two skills at level 1 make 2. The next test reaches the same 2 with a single skill at level
    // 2.
    EXPECT_EQ(Find<Engine::Ui::Label>("SkillTab/Content/Power/Value")->Text(), "2");

    // A locked cell only says so.
    cellOf(102)->CellButton()->Click();
    loop.RunFrames(10);
    ASSERT_FALSE(toasts->Shown.empty());
    // The expected text is taken from the bound localization by its key, so the check holds
    // whatever the wording is.
    EXPECT_EQ(toasts->Shown.back(),
              MainInstaller::Resolve<ILocalizationService>()->Get(Quellmark::LocalizationKeys::ToastSkillLocked));
    EXPECT_FALSE(service->IsVisible<Ui::SkillCollectionDetailPopupPresenter>());

    // The sub-tab bar forwards a press once however often it was given its listeners, and a press
    // without a callback does nothing.
    auto bar = lobby->Owner().FindChild("SkillTab/Content/SubTabs/Bar")->GetComponent<Ui::SkillSubTabBarView>();
    ASSERT_TRUE(bar);
    int enhanced = 0;
    bar->SetListeners({Engine::OwnerRef(), [&] { ++enhanced; }}, {});
    // Given twice on purpose: the second call must replace the first, or one press would count 2.
    // The empty second callback belongs to the research button.
    bar->SetListeners({Engine::OwnerRef(), [&] { ++enhanced; }}, {});
    bar->EnhanceButton()->Click();
    bar->ResearchButton()->Click();
    EXPECT_EQ(enhanced, 1);
    // One subscription remains after two calls, which shows that the first was really taken off
    // and not just outweighed.
    EXPECT_EQ(bar->Tabs()->TabClicked.Count(), 1u);
    bar->RemoveListeners();
    bar->EnhanceButton()->Click();
    EXPECT_EQ(enhanced, 1);
    EXPECT_EQ(bar->Tabs()->TabClicked.Count(), 0u);

    // Leaving the tab destroys the cells.
    auto fire = lobby->Owner().FindChild("SkillTab/Content/Board/Content/Fire/Cells/Grid");
    Find("TabBar/Main/Hit")->Click();
    loop.RunFrames(2);
    // The tab itself outlives the switch; only its board goes, and the grid is left without
    // children until the tab is shown again.
    EXPECT_FALSE(tab->Board());
    EXPECT_EQ(fire->ChildCount(), 0u);
}

// The detail popup marks a new skill seen, states its figures and levels it for materials and gold;
// the board and the skill power follow the level-up at once.
TEST_F(LobbyScreenTest, ASkillsDetailLevelsItUpAndTheBoardFollows)
{
    using namespace Quellmark;
    const auto skill = SkillId::FromConfigId(101);
    skillsToUnlock = {skill};
    OpenLobby("en");
    // Read while the skill is at level 1, so it is the price of the step to level 2 that this test
    // pays.
    const auto cost = skills->GetUpgradeCost(skill);
    ASSERT_TRUE(cost);
    Find("TabBar/Skill/Hit")->Click();
    loop.RunFrames(30);
    auto tab = Find<Ui::SkillCollectionTabPresenter>("SkillTab/Content");
    auto cell = tab->Board()->Cells().front();
    ASSERT_EQ(cell->ConfigId(), 101);
    cell->CellButton()->Click();
    loop.RunFrames(20);
    ASSERT_TRUE(service->IsVisible<Ui::SkillCollectionDetailPopupPresenter>());
    EXPECT_FALSE(skills->IsNew(skill)) << "seen once shown";
    auto detail = service->GetUi<Ui::SkillCollectionDetailPopupPresenter>();
    auto& view = *detail->Owner().GetComponent<Ui::SkillCollectionDetailPopupView>();
    EXPECT_EQ(view.LevelText(), "Lv.1");
    EXPECT_EQ(view.MaterialText(), "0/" + std::to_string(cost->RequiredMaterials));
    EXPECT_TRUE(view.IsLevelUpShown());
    // The button only looks disabled and still takes clicks, which is why the refusal below has to
    // come from the collection.
    EXPECT_FALSE(view.IsLevelUpEnabledLook()) << "no materials yet";
    EXPECT_FALSE(view.IsMaxShown());

    // Without materials the collection refuses and the popup stays as it was.
    view.LevelUpButton()->Click();
    loop.RunFrames(2);
    EXPECT_EQ(skills->GetSkillLevel(skill), 1);
    EXPECT_EQ(view.LevelText(), "Lv.1");

    // Exactly the price in both materials and gold, so the level-up must also work with nothing to
    // spare.
    skills->AddMaterial(skill, cost->RequiredMaterials);
    wallet.Gold().SetValue(cost->GoldCost);
    view.LevelUpButton()->Click();
    loop.RunFrames(2);
    EXPECT_EQ(skills->GetSkillLevel(skill), 2);
    EXPECT_EQ(view.LevelText(), "Lv.2");
    // The cell behind the open popup is still the same object and has changed already, not only
    // once the popup closes.
    EXPECT_EQ(cell->LevelText(), "Lv.2") << "the board heard the level-up";
    EXPECT_EQ(Find<Engine::Ui::Label>("SkillTab/Content/Power/Value")->Text(), "2");

    view.CloseButton()->Click();
    loop.RunFrames(20);
    EXPECT_FALSE(service->IsVisible<Ui::SkillCollectionDetailPopupPresenter>());
    EXPECT_FALSE(cell->IsNewShown()) << "the board refreshed after the popup";
}

// The materials are written in the number form of the player's language, as the figures beside them are.
TEST_F(LobbyScreenTest, ASkillsDetailWritesItsMaterialsInTheLanguagesNumberForm)
{
    using namespace Quellmark;
    const auto skill = SkillId::FromConfigId(101);
    skillsToUnlock = {skill};
    OpenLobby("de");
    // A number above 999 is needed, because a smaller one is written alike in every language: 1234
    // becomes "1.234" in German.
    skills->AddMaterial(skill, 1234);
    const auto cost = skills->GetUpgradeCost(skill);
    ASSERT_TRUE(cost);
    Find("TabBar/Skill/Hit")->Click();
    loop.RunFrames(30);
    Find<Ui::SkillCollectionTabPresenter>("SkillTab/Content")->Board()->Cells().front()->CellButton()->Click();
    loop.RunFrames(20);
    ASSERT_TRUE(service->IsVisible<Ui::SkillCollectionDetailPopupPresenter>());
    auto detail = service->GetUi<Ui::SkillCollectionDetailPopupPresenter>();
    auto& view = *detail->Owner().GetComponent<Ui::SkillCollectionDetailPopupView>();
    // The required amount is compared as plain digits, which is the same text as long as it stays
    // below 1000.
    EXPECT_EQ(view.MaterialText(), "1.234/" + std::to_string(cost->RequiredMaterials));
}

} // namespace
