// The newbie training popup's rules that hold apart from the screen: the quests' order, their texts, the
// milestone the points reach, and how full each milestone's bar stands.

#include "engine/render/Sprite.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "framework/services/MainInstaller.h"
#include "framework/ui/IUiService.h"
#include "game/contracts/quests/INewbieTrainingService.h"
#include "game/data/support/NeutralPasses.h"
#include "game/meta/newbie/ui/NewbieTrainingMilestoneView.h"
#include "game/meta/newbie/ui/NewbieTrainingPopupPresenter.h"
#include "game/meta/newbie/ui/NewbieTrainingPopupView.h"
#include "game/platform/FakeLocalization.h"
#include "game/ui/kit/KitScreenTest.h"
#include "game/ui/kit/fly/UiFlyPool.h"
#include "game/ui/kit/rewards/CurrencyIconView.h"
#include "game/ui/kit/tracks/RewardSlotView.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using Quellmark::NewbieQuestTrackingType;
using Quellmark::NewbieTrainingMilestoneView;
using Quellmark::NewbieTrainingPopupPresenter;
using Quellmark::NewbieTrainingQuestConfig;

// The sort here is the test's own; the presenter gives only a score for a pair of completed and
// claimed flags. What is fixed is how the three scores compare, not their values: completed and
// unclaimed lowest, not completed next, claimed highest.
TEST(NewbieTrainingPopup, ClaimableQuestsComeFirstThenThoseUnderWayThenTheClaimedEachByTheirId)
{
    struct Quest
    {
        std::int32_t Id;
        bool Completed;
        bool Claimed;
    };
    // Each of the three states stands twice, with the higher id first for the claimed and the
    // unfinished pair, so an order left as it was given can't pass.
    std::vector<Quest> quests{{5, true, true}, {3, false, false}, {9, true, false},
                              {1, true, true}, {7, true, false},  {2, false, false}};
    // std::ranges::sort doesn't keep the order of equal elements, so the id has to settle a tie of
    // scores. Quests 9 and 7 are both claimable and share a score, and the smaller id puts 7 ahead
    // of 9.
    std::ranges::sort(quests, [](const Quest& a, const Quest& b) {
        const auto scoreA = NewbieTrainingPopupPresenter::QuestSortScore(a.Completed, a.Claimed);
        const auto scoreB = NewbieTrainingPopupPresenter::QuestSortScore(b.Completed, b.Claimed);
        return scoreA != scoreB ? scoreA < scoreB : a.Id < b.Id;
    });
    std::vector<std::int32_t> order;
    for (const auto& quest : quests)
        order.push_back(quest.Id);
    EXPECT_EQ(order, (std::vector<std::int32_t>{7, 9, 2, 3, 1, 5}));
}

// BuildMissionDescription fills numbered places, and the tracking type decides what goes into
// them. A kill quest passes its target as {0}; a stage quest passes the stage as {0} and the
// target as {1}.
TEST(NewbieTrainingPopup, AQuestsTextTakesItsTargetAndAStageQuestItsStageFirst)
{
    Testing::FakeLocalization localization;
    localization.Texts["quest.kill"] = "Defeat {0} enemies";
    // The places stand in reverse here, so the test also shows that values go in by number and not
    // by where they stand: {1} comes first in the text and still takes the wave.
    localization.Texts["quest.stage"] = "Reach wave {1} on stage {0}";
    struct Case
    {
        NewbieQuestTrackingType Type;
        std::string Key;
        std::string Text;
        std::string Expected;
    };
    // The first row gives both a key and a text. The key wins, or the result would be "unused
    // 200". The last row has neither and yields an empty string.
    const std::vector<Case> cases{
        {NewbieQuestTrackingType::MonsterKill, "quest.kill", "unused {0}", "Defeat 200 enemies"},
        {NewbieQuestTrackingType::StageWaveClear, "quest.stage", "", "Reach wave 200 on stage 3"},
        // Without a key the row's own text is formatted the same way.
        {NewbieQuestTrackingType::StageWaveClear, "", "Stage {0}, wave {1}", "Stage 3, wave 200"},
        {NewbieQuestTrackingType::MonsterKill, "", "", ""},
    };
    for (const auto& c : cases)
    {
        NewbieTrainingQuestConfig row;
        row.TrackingType = c.Type;
        row.DescriptionKey = c.Key;
        row.Description = c.Text;
        // A stage is set on the kill rows as well. Their text must still say 200, since a kill
        // quest that took the stage first would read "Defeat 3 enemies".
        row.StageId = 3;
        row.TargetCount = 200;
        EXPECT_EQ(NewbieTrainingPopupPresenter::BuildMissionDescription(row, &localization), c.Expected);
    }
}

// The index is that of the last requirement not above the points, counted from zero, and -1 stands
// for no milestone reached. A caller has to check for -1 before it indexes a list with the result.
TEST(NewbieTrainingPopup, ThePointsFlyToTheLastMilestoneTheyReach)
{
    const std::vector<std::int32_t> required{10, 30, 60, 100};
    EXPECT_EQ(NewbieTrainingPopupPresenter::CurrentMilestoneIndex(required, 0), -1);
    // Points equal to a requirement reach it, so 10 of 10 already gives the first milestone.
    EXPECT_EQ(NewbieTrainingPopupPresenter::CurrentMilestoneIndex(required, 10), 0);
    // One point short of 60 stays with the milestone at 30, which is index 1.
    EXPECT_EQ(NewbieTrainingPopupPresenter::CurrentMilestoneIndex(required, 59), 1);
    EXPECT_EQ(NewbieTrainingPopupPresenter::CurrentMilestoneIndex(required, 100), 3);
    // Points past the last requirement stay on the last index and don't run off the list.
    EXPECT_EQ(NewbieTrainingPopupPresenter::CurrentMilestoneIndex(required, 400), 3);
    // With no milestones at all the answer is -1 too, however many points there are.
    EXPECT_EQ(NewbieTrainingPopupPresenter::CurrentMilestoneIndex({}, 50), -1);
}

// ProgressTarget takes the points, the tier's own requirement and that of the tier before. The
// fill is the share of the stretch between the two requirements, held within 0 and 1.
TEST(NewbieTrainingPopup, AMilestonesBarRunsFromTheTierBeforeAndIsFullWhenTheTierNeedsNoMore)
{
    // The stretch from 200 to 300 is 100 long and 50 of it is done: (250 - 200) / (300 - 200) =
    // 0.5.
    EXPECT_FLOAT_EQ(NewbieTrainingMilestoneView::ProgressTarget(250, 300, 200), 0.5f);
    EXPECT_FLOAT_EQ(NewbieTrainingMilestoneView::ProgressTarget(320, 300, 200), 1.0f);
    // Points still below the tier before would give (150 - 200) / 100 = -0.5, and the bar stays
    // empty instead.
    EXPECT_FLOAT_EQ(NewbieTrainingMilestoneView::ProgressTarget(150, 300, 200), 0.0f);
    // Two tiers of equal points: the second is full before and after it is reached.
    EXPECT_FLOAT_EQ(NewbieTrainingMilestoneView::ProgressTarget(0, 200, 200), 1.0f);
    // The stretch is zero long here, so the share can't be worked out by dividing; the bar counts
    // as full whatever the points are.
    EXPECT_FLOAT_EQ(NewbieTrainingMilestoneView::ProgressTarget(250, 200, 200), 1.0f);
}

// The training's track and its scroll in the game's templates.
class NewbieTrainingTrackTest : public Testing::KitScreenTest
{
protected:
    NewbieTrainingTrackTest()
    {
        UseRewardIcons();
        canvas = Engine::SceneObject::Create("Canvas");
        canvas->AddComponent<Engine::Ui::Canvas>();
    }
    // This body runs before the base fixture is torn down, so the inherited scenes object can
    // still be used to clear away the canvas and what hangs under it.
    ~NewbieTrainingTrackTest() override
    {
        canvas->Destroy();
        scenes.DestroyDoomed();
    }

    // Makes a rect whose x is simply the distance from the parent's left edge to its own left
    // edge, because anchors and pivot all sit at the left, halfway up. With both anchors on one
    // point, the size delta is the size itself. A rect of width 100 at x 850 is therefore centred
    // at 900.
    static Engine::Handle<Engine::Ui::RectTransform>
    Rect(const char* name, const Engine::Handle<Engine::SceneObject>& parent, float width, float x)
    {
        auto rect = Engine::SceneObject::Create(name, parent)->AddComponent<Engine::Ui::RectTransform>();
        rect->SetAnchors({0, 0.5f}, {0, 0.5f});
        rect->SetPivot({0, 0.5f});
        rect->SetSizeDelta({width, 200});
        rect->SetAnchoredPosition({x, 0});
        return rect;
    }

    Engine::Handle<Engine::SceneObject> canvas;
};

TEST_F(NewbieTrainingTrackTest, AUnitRewardOnTheTrackShowsHowManyUnitsItGives)
{
    auto instance = catalog->InstantiateAsync("lobby/newbie/NewbieTrainingMilestone", canvas);
    // The template arrives asynchronously, so the loop has to run before the result is read.
    loop.RunFrames(2);
    auto milestone = instance.Result()->GetComponent<NewbieTrainingMilestoneView>();
    ASSERT_TRUE(milestone);
    // The reward type is None for a unit; what makes it a unit reward is the config id. The amount
    // must still be shown, though no currency goes with it.
    Quellmark::PassRewardSnapshot unit{
        .TrackIndex = 0, .RewardType = Quellmark::StageRewardType::None, .RewardAmount = 2, .UnitConfigId = 5};
    Quellmark::PassRewardSnapshot gold{
        .TrackIndex = 1, .RewardType = Quellmark::StageRewardType::Gold, .RewardAmount = 12000};
    milestone->Setup(3, 300, 200, false, {unit, gold}, {});
    loop.RunFrames(1);
    const auto& items = milestone->RewardItems();
    ASSERT_EQ(items.size(), 2u);
    // The label is found by its name below the icon's object, so the template's child has to go on
    // being called "Amount".
    auto amountOf = [](const Engine::Handle<Quellmark::RewardSlotView>& item) {
        return item->Icon()->Owner().FindChild("Amount")->GetComponent<Engine::Ui::Label>()->Text();
    };
    EXPECT_EQ(amountOf(items[0]), "2");
    // Amounts are grouped by thousands, so 12000 reads "12,000".
    EXPECT_EQ(amountOf(items[1]), "12,000");
}

TEST_F(NewbieTrainingTrackTest, TheIntroCentresAMilestoneInTheViewportThatTheTrackIsSeenThrough)
{
    // A scroll view 1000 wide seen through a viewport of 600, over a content of 2000 whose milestone
    // stands centred at 900.
    auto scroll = Rect("Scroll", canvas, 1000, 0);
    auto view = scroll->Owner().AddComponent<Engine::Ui::ScrollView>();
    auto viewport = Rect("Viewport", scroll->OwnerHandle(), 600, 0);
    auto content = Rect("Content", viewport->OwnerHandle(), 2000, 0);
    auto target = Rect("Milestone", content->OwnerHandle(), 100, 850);
    view->SetContent(content);
    view->SetViewport(viewport);
    // The content can travel 2000 - 600 = 1400. To bring the centre at 900 to the viewport's
    // middle at 300 it has to travel 600, hence 600 / 1400. Measuring by the scroll view's own
    // 1000 would give 400 / 1000, so the two widths differ on purpose.
    EXPECT_NEAR(Quellmark::NewbieTrainingPopupView::CenteredScrollPosition(*view, *target), 600.0f / 1400.0f, 1e-4f);
    // A milestone near either end of the track clamps the position.
    target->SetAnchoredPosition({0, 0});
    // The centre is now at 50, and 50 - 300 is negative, so the position stops at 0.
    EXPECT_FLOAT_EQ(Quellmark::NewbieTrainingPopupView::CenteredScrollPosition(*view, *target), 0.0f);
    target->SetAnchoredPosition({1900, 0});
    // The centre at 1950 asks for a travel of 1650, more than the 1400 there is, so the position
    // stops at 1.
    EXPECT_FLOAT_EQ(Quellmark::NewbieTrainingPopupView::CenteredScrollPosition(*view, *target), 1.0f);
}

// A claimed quest's points fly to the milestone as eight icons over the popup, which the popup keeps for
// the next claim.
TEST_F(NewbieTrainingTrackTest, AQuestsPointsFlyAsEightIcons)
{
    auto instance = catalog->InstantiateAsync("lobby/newbie/NewbieTrainingPopup", canvas);
    loop.RunFrames(2);
    ASSERT_TRUE(instance.IsCompleted());
    auto view = instance.Result()->GetComponent<Quellmark::NewbieTrainingPopupView>();
    ASSERT_TRUE(view);
    auto iconObject = Engine::SceneObject::Create("PointIcon", canvas);
    iconObject->AddComponent<Engine::Ui::RectTransform>();
    auto icon = iconObject->AddComponent<Engine::Ui::Image>();
    icon->SetSprite(std::make_shared<Engine::Sprite>());
    auto target = Rect("Milestone", canvas, 100, 600);

    auto flight = view->PlayPointFlyAsync({0, 0, 0}, icon, 96, target);
    // The count of frames is bounded, so a flight that never ends fails the assertion below and
    // doesn't hang the run.
    for (int i = 0; i < 300 && !flight.IsCompleted(); ++i)
        loop.RunFrames(1);
    ASSERT_TRUE(flight.IsCompleted());
    loop.RunFrames(1);
    auto pool = view->Owner().GetComponent<Quellmark::UiFlyPool>();
    ASSERT_TRUE(pool);
    // Idle icons are those the pool has taken back. Eight of them means that the whole flight was
    // returned and can serve the next claim.
    EXPECT_EQ(pool->IdleCount(), 8u);

    // Without a sprite to fly nothing flies.
    icon->SetSprite(nullptr);
    // The task is already complete when the call returns, with no frame run in between, so a
    // caller that awaits it isn't held up.
    EXPECT_TRUE(view->PlayPointFlyAsync({0, 0, 0}, icon, 96, target).IsCompleted());
}

// A pass of three tiers, 50 points along it.
class TieredPass final : public ::Testing::NeutralPasses
{
public:
    // Fifty points lie past the second tier at 40 and halfway to the third at 60. The pass id is
    // ignored, so whichever pass the popup asks for gives the same answer.
    std::int32_t GetCurrentProgress(std::int32_t) const override { return 50; }
    std::vector<Quellmark::PassTierSnapshot> GetTiers(std::int32_t) const override
    {
        return {{.TierIndex = 1, .RequiredProgress = 20, .Rewards = {}},
                {.TierIndex = 2, .RequiredProgress = 40, .Rewards = {}},
                {.TierIndex = 3, .RequiredProgress = 60, .Rewards = {}}};
    }
};

// The first day of a training with no quests.
class FirstDay final : public Quellmark::Contracts::INewbieTrainingService
{
public:
    std::int32_t CurrentDay() const override { return 1; }
    bool IsAllCompleted() const override { return false; }
    void Initialize() override {}
    void CheckDayChange() override {}
    const std::vector<NewbieTrainingQuestConfig>& GetAllQuests() const override { return _none; }
    const std::vector<NewbieTrainingQuestConfig>& GetQuestsByDay(std::int32_t) const override { return _none; }
    std::int32_t GetQuestProgress(std::int32_t) const override { return 0; }
    bool IsQuestCompleted(std::int32_t) const override { return false; }
    bool IsQuestClaimed(std::int32_t) const override { return false; }
    bool IsQuestClaimable(std::int32_t) const override { return false; }
    bool TryClaimQuest(std::int32_t) override { return false; }
    bool HasAnyClaimableQuest(std::int32_t) const override { return false; }
    bool HasAnyClaimable() const override { return false; }
    void AddProgress(NewbieQuestTrackingType, std::int32_t) override {}
    void StartInGameSession() override {}
    void StopInGameSession() override {}
    void FlushInGameCounters() override {}

private:
    // The two quest getters return references, so the empty list has to live in the object and not
    // in the call.
    std::vector<NewbieTrainingQuestConfig> _none;
};

// The popup is made once: opened again once the passes are gone, it keeps the milestones it built and
// still opens, placing the scroll and the points on none of them.
TEST_F(NewbieTrainingTrackTest, OpenedAgainWithoutThePassesThePopupStillOpens)
{
    using Tavrik::Services::MainInstaller;
    // The popup works from services bound by type, so both are bound before it is opened.
    MainInstaller::Bind<Quellmark::Contracts::INewbieTrainingService>(
        std::static_pointer_cast<Quellmark::Contracts::INewbieTrainingService>(std::make_shared<FirstDay>()));
    MainInstaller::Bind<Quellmark::Contracts::IPassService>(
        std::static_pointer_cast<Quellmark::Contracts::IPassService>(std::make_shared<TieredPass>()));
    (void)service->OpenUiAsync<NewbieTrainingPopupPresenter>();
    loop.RunFrames(10);
    auto popup = service->GetUi<NewbieTrainingPopupPresenter>();
    ASSERT_TRUE(popup && popup->IsOpen());
    // The handle is taken before the popup is closed and read again after the second opening,
    // which works because the popup's object is kept in between.
    const auto view = popup->Owner().GetComponent<Quellmark::NewbieTrainingPopupView>();
    ASSERT_EQ(view->MilestoneViews().size(), 3u);
    service->CloseUi<NewbieTrainingPopupPresenter>();
    loop.RunFrames(5);

    // The passes go only once the popup is closed, so the second opening is the first moment at
    // which they are missing.
    MainInstaller::Clean<Quellmark::Contracts::IPassService>();
    (void)service->OpenUiAsync<NewbieTrainingPopupPresenter>();
    loop.RunFrames(10);
    EXPECT_EQ(service->GetUi<NewbieTrainingPopupPresenter>(), popup);
    EXPECT_TRUE(popup->IsOpen());
    // Still three: the second opening neither clears the milestones built from the tiers nor adds
    // to them.
    EXPECT_EQ(view->MilestoneViews().size(), 3u);
    service->CloseUi<NewbieTrainingPopupPresenter>();
    loop.RunFrames(5);
    // Bindings are made through static calls and not held by this fixture, so the test takes its
    // own training binding out again.
    MainInstaller::Clean<Quellmark::Contracts::INewbieTrainingService>();
}

} // namespace
