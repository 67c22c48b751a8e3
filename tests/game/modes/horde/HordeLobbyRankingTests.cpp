/*
 * Runs the ranking and settlement popups of the Horde lobby against scripted services and reads
 * the result off their views. A test fills in what the season will answer, opens the lobby,
 * answers its entry request and then steps the loop by hand, since popups and answers take effect
 * as frames run. The order matters: the fakes hand out what they hold when asked, so answers and
 * reward rows are in place before the popup that shows them opens. The fixture's season, config
 * tables, view and UI service are shared by the steps of a test.
 */
#include "game/modes/horde/HordeLobbyTestSupport.h"

#include <gtest/gtest.h>

namespace Testing::HordeLobby {
namespace {

TEST_F(HordeLobbyTest, TheRankingOpensOnceThisWeeksFirstScoreIsIn)
{
    auto lobby = Open();
    // Entry 0 is the request that opening the lobby made. With it answered, the locked toast below
    // can only come from the ranking being closed, not from an entry still pending.
    season->Answer(0, HordeSeasonEnterError::None);
    loop.RunFrames(2);
    view->RankingButton()->Click();
    EXPECT_EQ(toasts->Shown.back(), localization->Get(Quellmark::LocalizationKeys::HordeToastRankingLocked));
    EXPECT_FALSE(service->IsVisible<Quellmark::Ui::HordeRankingPopupPresenter>());

    // The fake reads this flag on each call, so the lobby that is already open can pass from
    // locked to open without being opened again.
    season->rankingOpen = true;
    Quellmark::Server::InfinityRankingGetRankResponse answer;
    answer.HasTier = true;
    answer.TierInfo = Quellmark::Server::HordeTierInfo{.Tier = 2, .TierName = "", .Grade = 1, .GroupNum = 4};
    answer.Ranking = std::vector<Quellmark::Server::HordeRankingItem>(5);
    // The scores fall by 1000 a place: 250000, 249000, 248000, 247000, 246000. Index 3 therefore
    // holds 247000, which agrees with the rank of 4 and the score of 247000 given to the player
    // below.
    for (std::size_t i = 0; i < answer.Ranking->size(); ++i)
    {
        (*answer.Ranking)[i].NickName = "<b>Ace{0}</b>";
        (*answer.Ranking)[i].Score = 250000 - static_cast<std::int64_t>(i) * 1000;
        (*answer.Ranking)[i].Tier = 2;
    }
    answer.MyRank = 4;
    answer.MyScore = 247000;
    // The fake returns a copy of this value when the popup asks for the ranking, so the answer has
    // to be complete before the badge is tapped.
    season->rank = answer;
    // 90061 seconds are 1 day, 1 hour, 1 minute and 1 second, so no unit of the countdown is zero.
    season->secondsToReset = 90061;
    std::vector<Quellmark::HordeTierRewardConfig> grades(2);
    grades[0] = {.Tier = HordeTier::Gold,
                 .Grade = 1,
                 .RankingCutline = 1,
                 .MinClearPoint = 200000,
                 .RewardType1 = Quellmark::StageRewardType::Gem,
                 .RewardAmount1 = 300,
                 .RewardType2 = {},
                 .RewardAmount2 = 0,
                 .RewardType3 = {},
                 .RewardAmount3 = 0,
                 .RandomBoxId1 = 0,
                 .RandomBoxId2 = 0,
                 .RandomBoxId3 = 0};
    // The second grade shares the first one's rewards and differs in its limits: the cutline moves
    // from 1 to 4 and the least score from 200000 to 0. Two rows are what give the board its two
    // band headers.
    grades[1] = grades[0];
    grades[1].Grade = 2;
    grades[1].RankingCutline = 4;
    grades[1].MinClearPoint = 0;
    Testing::PutRows<Quellmark::HordeTierRewardConfig>(*configs, grades);
    // A tap on the tier badge opens it as the button does.
    view->TierIcon()->Clicked().Invoke();
    // The popup opens over a number of frames; looking for it straight after the tap would be too
    // early.
    loop.RunFrames(40);
    auto popup = service->GetUi<Quellmark::Ui::HordeRankingPopupPresenter>();
    ASSERT_TRUE(popup && popup->IsOpen());
    EXPECT_EQ(popup->MyTier(), HordeTier::Gold);
    auto ranking = popup->Owner().GetComponent<Quellmark::Ui::HordeRankingPopupView>();
    EXPECT_EQ(RankingTabCaption(ranking), localization->Get(Quellmark::LocalizationKeys::HordeRankingTabCurrent));
    // Two band headers and the five entries, the player's own row pinned below them.
    EXPECT_EQ(ranking->Board()->RowCount(), 7u);
    EXPECT_EQ(ranking->Board()->MyRankRow()->ScoreText()->Text(), "247,000");
    // Names from other players stand as written.
    EXPECT_EQ(ranking->TopRankerRows()[0]->NameText()->Text(), "<b>Ace{0}</b>");
    // The digits are grouped for display, 250000 becoming 250,000, while the answer carries plain
    // integers.
    EXPECT_EQ(ranking->TopRankerRows()[0]->ScoreText()->Text(), "250,000");
    EXPECT_EQ(ranking->TopRankerRows()[0]->TierIcon()->Tier(), HordeTier::Gold);
    // A band's least score is written as the scores are, in every language.
    ASSERT_TRUE(ranking->Board()->ShownRow(0)->IsHeader());
    EXPECT_EQ(ranking->Board()->ShownRow(0)->HeaderConditionText()->Text(),
              localization->Get(Quellmark::LocalizationKeys::HordeRankingMinPointFormat,
                                std::array{Engine::FormatArg("200,000")}));
    Screenshot("horde-ranking");
    popup->OnRewardTabClicked();
    loop.RunFrames(20);
    // Two grades were put in the tables, so slots 0 and 1 are used and slot 2 is spare. The used
    // slot is checked through its parents, which also proves that the reward tab is showing; the
    // spare one is checked by its own switch, so a hidden parent cannot make the check pass.
    EXPECT_TRUE(ranking->GradeSlots()[1]->Owner().IsActiveInHierarchy());
    EXPECT_FALSE(ranking->GradeSlots()[2]->Owner().IsActiveSelf());
    Screenshot("horde-ranking-rewards");
}

// The player's own row below the board wears the bunker and weapon of the player's entry on it, as the
// podium does, not the plain bunker.
TEST_F(HordeLobbyTest, TheRankingsOwnRowWearsTheBunkerOfThePlayersEntry)
{
    // The catalogue is bound before the lobby opens, so it is there by the time a row has a skin
    // to draw.
    BindShippedSkins();
    auto lobby = Open();
    season->Answer(0, HordeSeasonEnterError::None);
    season->rankingOpen = true;
    Quellmark::Server::InfinityRankingGetRankResponse answer;
    Quellmark::Server::HordeRankingItem me;
    me.Rank = 1;
    me.NickName = "Scout";
    me.Score = 5000;
    // The skin ids stand only in the ranking entry. The answer's own fields for the player give a
    // rank and a score, so the pinned row has to find its skin through the entry.
    me.EquipBody = 102;
    me.EquipWeapon = 202;
    answer.Ranking = std::vector<Quellmark::Server::HordeRankingItem>{me};
    answer.MyRank = 1;
    answer.MyScore = 5000;
    season->rank = answer;
    loop.RunFrames(2);
    view->RankingButton()->Click();
    loop.RunFrames(40);
    auto popup = service->GetUi<Quellmark::Ui::HordeRankingPopupPresenter>();
    ASSERT_TRUE(popup && popup->IsOpen());
    auto ranking = popup->Owner().GetComponent<Quellmark::Ui::HordeRankingPopupView>();
    // Gives the sprite's name, or an empty string where the image or its sprite is missing, so a
    // missing picture shows up as a failed comparison and not as a crash.
    const auto sprite = [](const Handle<Engine::Ui::Image>& image) {
        return image && image->Sprite() ? image->Sprite()->Name : std::string();
    };
    const auto& mine = ranking->Board()->MyRankRow()->SkinView();
    const auto& first = ranking->TopRankerRows()[0]->SkinView();
    // The podium's body is pinned to a named sprite first. Without this, the comparison of the two
    // bodies below would also hold if neither had a picture.
    EXPECT_EQ(sprite(first->BodyImage()), "skin_body_ember_2");
    EXPECT_EQ(sprite(mine->BodyImage()), sprite(first->BodyImage()));
    EXPECT_EQ(sprite(mine->WeaponImage()), sprite(first->WeaponImage()));
}

// Follows one settlement from the lobby's opening to its payment: the figures on the popup, the
// way to last week's standings and back, and a claim that may be sent once however often the
// button is pressed.
TEST_F(HordeLobbyTest, APendingSettlementOpensOverTheLobbyAndPaysOnce)
{
    Quellmark::Server::HordePrevTierInfo settlement;
    settlement.Tier = 1;
    settlement.Grade = 2;
    settlement.PrevMyRank = 7;
    settlement.PrevSeasonScore = 1234567;
    // Three entries fill the podium, but only the last gets a name and a score, which is enough to
    // check that index 2 of the list reaches the third podium row.
    settlement.PrevRankList = std::vector<Quellmark::Server::HordeRankingItem>(3);
    (*settlement.PrevRankList)[2].NickName = "Third";
    (*settlement.PrevRankList)[2].PrevSeasonScore = 2000000;
    // The row's grade is the settlement's grade 2, and its two gem columns of 100 and 50 are the
    // amounts that the popup has to merge.
    Quellmark::HordeTierRewardConfig row{.Tier = HordeTier::Silver,
                                         .Grade = 2,
                                         .RankingCutline = 4,
                                         .MinClearPoint = 0,
                                         .RewardType1 = Quellmark::StageRewardType::Gem,
                                         .RewardAmount1 = 100,
                                         .RewardType2 = Quellmark::StageRewardType::Gem,
                                         .RewardAmount2 = 50,
                                         .RewardType3 = {},
                                         .RewardAmount3 = 0,
                                         .RandomBoxId1 = 0,
                                         .RandomBoxId2 = 0,
                                         .RandomBoxId3 = 0};
    Testing::PutRows<Quellmark::HordeTierRewardConfig>(*configs, {row});
    auto popup = OpenOverSettlement(settlement);
    ASSERT_TRUE(popup && popup->IsOpen());
    auto result = popup->Owner().GetComponent<Quellmark::Ui::HordeSettlementPopupView>();
    EXPECT_EQ(result->RankText()->Text(),
              localization->Get(Quellmark::LocalizationKeys::HordeRankingRankFormat, std::array{Engine::FormatArg(7)}));
    EXPECT_EQ(result->MyResultRow()->ScoreText()->Text(), "1,234,567");
    EXPECT_EQ(result->TopRankerRows()[2]->NameText()->Text(), "Third");
    // The third place's entry came without a rank: it is the third.
    EXPECT_FALSE(result->TopRankerRows()[2]->RankText()->Owner().IsActiveSelf());
    // Gems in two columns are one reward of their sum.
    const auto& icons = result->RewardIcons()->Icons();
    // Guards the index below: icon 1 must exist for its hidden state to be read.
    ASSERT_GE(icons.size(), 2u);
    // 100 and 50 gems add up to 150 in the first cell, which leaves the second cell without a
    // reward, so its parent is switched off.
    EXPECT_EQ(icons[0]->CurrentAmount(), 150);
    EXPECT_FALSE(icons[1]->Owner().Parent()->IsActiveSelf());
    Screenshot("horde-settlement");

    // The standings of the week that ended name that week on their tab; opened for this week again,
    // the same popup names this week.
    popup->OnRankingClicked();
    loop.RunFrames(20);
    auto standings = service->GetUi<Quellmark::Ui::HordeRankingPopupPresenter>();
    ASSERT_TRUE(standings && standings->IsOpen());
    auto previous = standings->Owner().GetComponent<Quellmark::Ui::HordeRankingPopupView>();
    EXPECT_EQ(RankingTabCaption(previous), localization->Get(Quellmark::LocalizationKeys::HordeRankingTabPrev));
    // The two captions have to differ in the texts, or the tab checks before and after could not
    // tell one week from the other.
    EXPECT_NE(localization->Get(Quellmark::LocalizationKeys::HordeRankingTabPrev),
              localization->Get(Quellmark::LocalizationKeys::HordeRankingTabCurrent));
    // The standings are closed and given frames to go before they are opened again, so the next
    // opening has to take the new data and cannot just leave the old caption standing.
    standings->OnCloseClicked();
    loop.RunFrames(20);
    service->OpenUiAsync<Quellmark::Ui::HordeRankingPopupPresenter>(
        Quellmark::Ui::HordeRankingPopupData{.UsePreviousSeason = false});
    loop.RunFrames(20);
    standings = service->GetUi<Quellmark::Ui::HordeRankingPopupPresenter>();
    ASSERT_TRUE(standings && standings->IsOpen());
    EXPECT_EQ(RankingTabCaption(standings->Owner().GetComponent<Quellmark::Ui::HordeRankingPopupView>()),
              localization->Get(Quellmark::LocalizationKeys::HordeRankingTabCurrent));
    standings->OnCloseClicked();
    loop.RunFrames(20);

    // The first press sends the claim, and its answer is held back. Until it comes, a second press
    // sends nothing more and the close button is ignored, hence one claim and a popup that is
    // still open.
    popup->OnClaimClicked();
    popup->OnClaimClicked();
    popup->OnCloseClicked();
    EXPECT_EQ(season->claims.size(), 1u);
    EXPECT_TRUE(popup->IsOpen());
    Quellmark::Modes::HordeSettlementClaimResult paid;
    paid.Success = true;
    // Completing the claim is what lets the popup go; the frames after it give the waiting code
    // time to carry on.
    season->claims[0].TrySetResult(paid);
    loop.RunFrames(2);
    EXPECT_FALSE(popup->IsOpen());
}

// The server may have marked the settlement claimed by the time the popup goes: its claim is not cut
// off with it, and its answer, coming after, finds no popup to touch.
TEST_F(HordeLobbyTest, AClaimOutlivesTheSettlementPopupThatStartedIt)
{
    Quellmark::Server::HordePrevTierInfo settlement;
    settlement.PrevMyRank = 3;
    auto popup = OpenOverSettlement(settlement);
    ASSERT_TRUE(popup && popup->IsOpen());
    popup->OnClaimClicked();
    ASSERT_EQ(season->claims.size(), 1u);
    // Closed through the UI service, because the popup's own close button does nothing while a
    // claim is running.
    service->CloseUi(Tavrik::Services::TypeKey::Of<Quellmark::Ui::HordeSettlementPopupPresenter>(), true);
    loop.RunFrames(2);
    // The fake kept the token that came with claim 0, so the test can ask whether closing the
    // popup cancelled it.
    EXPECT_FALSE(season->claimTokens[0].IsCancellationRequested()) << "the claim goes on";
    Quellmark::Modes::HordeSettlementClaimResult paid;
    paid.Success = true;
    // The late answer grants an item on purpose: with something to show, the absence of a reward
    // popup means that the answer was dropped, not that it was empty.
    Quellmark::RewardItem gems;
    gems.Type = Quellmark::StageRewardType::Gem;
    gems.Amount = 100;
    paid.GrantedItems.push_back(gems);
    season->claims[0].TrySetResult(paid);
    loop.RunFrames(2);
    EXPECT_FALSE(service->IsVisible<Quellmark::RewardPopupPresenter>()) << "nothing opens for a popup that is gone";
}

// The player's own result of the week that ended wears the bunker that the week's board gave the player,
// the one the podium shows beside it, not the plain one.
TEST_F(HordeLobbyTest, TheSettlementShowsThePlayerInTheSameBunkerAsThePodium)
{
    BindShippedSkins();
    Quellmark::Server::HordeRankingItem me;
    me.Rank = 1;
    me.NickName = "Scout";
    me.EquipBody = 102;
    me.EquipWeapon = 202;
    Quellmark::Server::HordePrevTierInfo settlement;
    settlement.PrevMyRank = 1;
    settlement.PrevRankList = std::vector<Quellmark::Server::HordeRankingItem>{me};
    // The same entry stands in the list and as the player's own info, so both rows have the same
    // skin ids to draw from.
    settlement.MyInfo = me;
    auto popup = OpenOverSettlement(settlement);
    ASSERT_TRUE(popup && popup->IsOpen());
    auto result = popup->Owner().GetComponent<Quellmark::Ui::HordeSettlementPopupView>();
    const auto sprite = [](const Handle<Engine::Ui::Image>& image) {
        return image && image->Sprite() ? image->Sprite()->Name : std::string();
    };
    const auto& mine = result->MyResultRow()->SkinView();
    const auto& first = result->TopRankerRows()[0]->SkinView();
    EXPECT_EQ(sprite(first->BodyImage()), "skin_body_ember_2");
    // The own row is compared with the podium's, not with a second literal, so the check stays on
    // the two agreeing.
    EXPECT_EQ(sprite(mine->BodyImage()), sprite(first->BodyImage()));
    EXPECT_EQ(sprite(mine->WeaponImage()), sprite(first->WeaponImage()));
}

} // namespace
} // namespace Testing::HordeLobby
