// The kit's reward track tier and reward row as the game builds them: the real templates, art and texts.

#include "KitScreenTest.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/contracts/lobby/IUnitDetailPopup.h"
#include "game/contracts/modes/IArkModuleDetailPopup.h"
#include "game/contracts/shop/IRandomBoxDetailPopup.h"
#include "game/data/types/RewardItem.h"
#include "game/ui/kit/rewards/CurrencyIconView.h"
#include "game/ui/kit/rewards/RewardRowView.h"
#include "game/ui/kit/tracks/RewardLane.h"
#include "game/ui/kit/tracks/RewardSlotView.h"
#include "game/ui/kit/tracks/RewardTrackTierView.h"

#include <gtest/gtest.h>

namespace {

using Engine::Handle;
using Quellmark::PassTierState;
using Quellmark::RewardItem;
using Quellmark::RewardSlotView;
using Quellmark::RewardTrackTier;
using Quellmark::RewardTrackTierView;
using Quellmark::StageRewardType;

// Shows reward track tiers and a reward row from their real templates and checks which parts are
// visible and what a tap leads to. The fixture builds one tier under a canvas; a test fills a
// RewardTrackTier, passes it to Show, then looks at the lanes or taps their icons. A tap on a
// claimable reward reaches the claims list through ClaimRequested, while other taps on boxes,
// units and modules go to the detail popups that the test has bound. The tier is reused within a
// test, so each Show has to replace what the one before it displayed.
RewardItem Gold(std::int32_t amount)
{
    RewardItem item;
    item.Type = StageRewardType::Gold;
    item.Amount = amount;
    return item;
}

// Owns the canvas with the tier on it and the list of the claims that the tier has asked for.
class RewardTrackTest : public Testing::KitScreenTest
{
protected:
    RewardTrackTest()
    {
        UseRewardIcons();
        canvas = Engine::SceneObject::Create("Canvas");
        canvas->AddComponent<Engine::Ui::Canvas>();
        auto instance = catalog->InstantiateAsync("kit/RewardTrackTier", canvas);
        // The template is instantiated asynchronously, so frames run before its result is read.
        loop.RunFrames(2);
        tier = instance.Result()->GetComponent<RewardTrackTierView>();
        // The handler captures this and is tied to life, so it writes into the claims of this
        // fixture for as long as that token lives.
        tier->ClaimRequested.Add(
            {life, [this](std::int32_t tierIndex, std::int32_t lane) { claims.emplace_back(tierIndex, lane); }});
    }
    ~RewardTrackTest() override
    {
        // Destroy is followed at once by the removal of doomed objects, so the canvas and the tier
        // under it are gone before the fixture's members are destroyed.
        canvas->Destroy();
        scenes.DestroyDoomed();
    }

    // A null handle counts as not shown, and so does an active object under an inactive parent.
    static bool Shown(const Handle<Engine::SceneObject>& object) { return object && object->IsActiveInHierarchy(); }
    static bool Shown(const Handle<RewardSlotView>& slot, const char* part)
    {
        return Shown(slot->Owner().FindChild(part));
    }
    void Tap(const Handle<RewardSlotView>& slot)
    {
        // The search includes inactive children, so a tap also reaches a button that the current
        // state has hidden.
        slot->Icon()->Owner().GetComponentInChildren<Engine::Ui::Button>(true)->Click();
    }

    Engine::LifetimeToken life;
    Handle<Engine::SceneObject> canvas;
    Handle<RewardTrackTierView> tier;
    // Pairs of tier index and track index, in the order of the taps.
    std::vector<std::pair<std::int32_t, std::int32_t>> claims;
};

TEST_F(RewardTrackTest, EachStateShowsItsLookAndOnlyAClaimableRewardClaimsOnATap)
{
    struct Case
    {
        PassTierState state;
        // The one part of the slot that must be visible; an empty name matches none of them, so
        // all must be hidden.
        const char* shownPart;
        bool claims;
    };
    const std::vector<Case> cases{{PassTierState::Claimable, "Claimable", true},
                                  {PassTierState::Completed, "Claimed", false},
                                  {PassTierState::TrackLocked, "LaneLocked", false},
                                  // Not reached yet: under the tier's dim alone, not under a second one.
                                  {PassTierState::Locked, "", false}};
    for (const auto& c : cases)
    {
        RewardTrackTier shown;
        shown.TierIndex = 7;
        // A tier counts as reached in every state here except Locked.
        shown.Reached = c.state != PassTierState::Locked;
        shown.Rewards = {{.TrackIndex = 1, .Reward = Gold(500), .State = c.state}};
        tier->Show(shown);
        const auto paid = tier->Lane(1);
        ASSERT_TRUE(paid);
        EXPECT_TRUE(paid->HasReward());
        // Checks the hidden parts along with the visible one. For Completed, Claimed must show
        // while Claimable, LaneLocked and NotReached stay off.
        for (const char* part : {"Claimable", "Claimed", "LaneLocked", "NotReached"})
            EXPECT_EQ(Shown(paid, part), std::string(part) == c.shownPart) << c.shownPart << " " << part;
        // The free lane has no reward at this tier.
        EXPECT_FALSE(Shown(tier->Lane(0)->OwnerHandle()));
        // The dim for a tier not reached yet belongs to the tier, not to the slot.
        EXPECT_EQ(tier->IsNotReachedShown(), c.state == PassTierState::Locked);
        // The cases share one tier and one list, so claims from an earlier case must not be
        // counted again.
        claims.clear();
        Tap(paid);
        EXPECT_EQ(claims.size(), c.claims ? 1u : 0u) << c.shownPart;
        if (c.claims)
            EXPECT_EQ(claims.front(), std::make_pair(7, 1));
    }
}

TEST_F(RewardTrackTest, EachLaneShowsAndClaimsTheTrackItNamesWhereverItStands)
{
    // The left lane names the paid track and the right one the free track.
    const auto lanes = tier->Owner().FindChild("Lanes");
    // The track index is set before Show, which then places the rewards by that index and not by
    // the lane's name or position.
    lanes->FindChild("Free")->GetComponent<Quellmark::RewardLane>()->SetTrackIndex(1);
    lanes->FindChild("Paid")->GetComponent<Quellmark::RewardLane>()->SetTrackIndex(0);
    RewardTrackTier shown;
    shown.TierIndex = 2;
    shown.Reached = true;
    shown.Rewards = {{.TrackIndex = 0, .Reward = Gold(100), .State = PassTierState::Claimable},
                     {.TrackIndex = 1, .Reward = Gold(900), .State = PassTierState::TrackLocked}};
    tier->Show(shown);
    ASSERT_TRUE(tier->Lane(0) && tier->Lane(1));
    // Lane looks up by track index: track 0 is now found under the object named Paid, with its 100
    // gold, and track 1 under Free.
    EXPECT_EQ(tier->Lane(0)->Owner().Parent()->Name(), "Paid");
    EXPECT_EQ(tier->Lane(0)->Icon()->CurrentAmount(), 100);
    EXPECT_EQ(tier->Lane(1)->Owner().Parent()->Name(), "Free");
    EXPECT_EQ(tier->Lane(1)->State(), PassTierState::TrackLocked);
    // No lane names track 2, so the lookup gives a null handle.
    EXPECT_FALSE(tier->Lane(2));
    Tap(tier->Lane(0));
    ASSERT_EQ(claims.size(), 1u);
    // The claim carries track 0, although the tapped slot stands where the paid lane was.
    EXPECT_EQ(claims.front(), std::make_pair(2, 0));
}

TEST_F(RewardTrackTest, TheGaugeJoinsATierToItsNeighboursButNotPastTheEnds)
{
    struct Case
    {
        // The first four flags go into the tier; the four after them say which gauge pieces must
        // be visible.
        bool first, last, reached, nextReached;
        bool topBack, topFill, bottomBack, bottomFill;
    };
    // The upper piece is missing on the first tier and the lower one on the last. The upper fill
    // follows the tier's own progress and the lower fill that of the next tier, so a tier that is
    // not reached shows two empty pieces.
    const std::vector<Case> cases{
        {true, false, true, true, false, false, true, true},
        // Reached, with the next tier still ahead of the progress.
        {false, false, true, false, true, true, true, false},
        {false, false, false, false, true, false, true, false},
        {false, true, true, false, true, true, false, false},
    };
    for (const auto& c : cases)
    {
        RewardTrackTier shown;
        shown.IsFirstTier = c.first;
        shown.IsLastTier = c.last;
        shown.Reached = c.reached;
        shown.NextReached = c.nextReached;
        tier->Show(shown);
        EXPECT_EQ(Shown(tier->TopGaugeBack()), c.topBack);
        EXPECT_EQ(Shown(tier->TopGaugeFill()), c.topFill);
        EXPECT_EQ(Shown(tier->BottomGaugeBack()), c.bottomBack);
        EXPECT_EQ(Shown(tier->BottomGaugeFill()), c.bottomFill);
        EXPECT_EQ(Shown(tier->UnlockedLevelBox()), c.reached);
    }
}

TEST_F(RewardTrackTest, ARewardRowShowsAsManyIconsAsItHasRewards)
{
    auto instance = catalog->InstantiateAsync("kit/RewardRow", canvas);
    loop.RunFrames(2);
    auto row = instance.Result()->GetComponent<Quellmark::RewardRowView>();
    row->SetRewards({Gold(1), Gold(2), Gold(3)});
    EXPECT_EQ(row->ShownCount(), 3u);
    std::size_t shown = 0;
    // Goes through all the icons, inactive ones included, and counts those really visible, as a
    // check on ShownCount that does not rely on the row's own number.
    for (const auto& icon : row->Owner().GetComponentsInChildren<Quellmark::CurrencyIconView>(true))
        shown += icon->Owner().IsActiveInHierarchy() ? 1 : 0;
    EXPECT_EQ(shown, 3u);
    // Six rewards are more than the row has room for: it shows four and leaves out the rest.
    row->SetRewards(std::vector<RewardItem>(6, Gold(9)));
    EXPECT_EQ(row->ShownCount(), 4u);
}

// Records which detail a tap opened.
class RecordingDetails final : public Quellmark::Contracts::IUnitDetailPopup,
                               public Quellmark::Contracts::IRandomBoxDetailPopup,
                               public Quellmark::Contracts::IArkModuleDetailPopup
{
public:
    // Module 7 has a picture; every other module none.
    void Show(std::int32_t arkModuleId) override { opened.push_back("module " + std::to_string(arkModuleId)); }
    std::optional<std::string> IconAddress(std::int32_t arkModuleId) const override
    {
        return arkModuleId == 7 ? std::optional<std::string>("Sprites/ArkModules/7") : std::nullopt;
    }
    // Awaits nothing, so it finishes as soon as it has recorded the unit.
    Engine::Task<> ShowAsync(std::int32_t unitConfigId) override
    {
        opened.push_back("unit " + std::to_string(unitConfigId));
        co_return;
    }
    void Show(std::int32_t boxId, std::int32_t displayAmount, bool allowOpen) override
    {
        // Box 3 with an amount of 2 is recorded as "box 3 x2", with " open" added when opening is
        // allowed.
        opened.push_back("box " + std::to_string(boxId) + " x" + std::to_string(displayAmount) +
                         (allowOpen ? " open" : ""));
    }

    // One list for all three kinds of detail, so the order between them can be checked as well.
    std::vector<std::string> opened;
};

TEST_F(RewardTrackTest, ATapOnABoxOrAUnitThatCannotBeClaimedOpensItsDetailAndClaimsNothing)
{
    auto details = std::make_shared<RecordingDetails>();
    // The same object is bound under both interfaces, which puts box and unit taps into a single
    // list.
    Testing::MainInstaller::Bind<Quellmark::Contracts::IUnitDetailPopup>(
        std::static_pointer_cast<Quellmark::Contracts::IUnitDetailPopup>(details));
    Testing::MainInstaller::Bind<Quellmark::Contracts::IRandomBoxDetailPopup>(
        std::static_pointer_cast<Quellmark::Contracts::IRandomBoxDetailPopup>(details));
    RewardItem box;
    box.RandomBoxId = 3;
    box.Amount = 2;
    RewardItem unit;
    unit.UnitConfigId = 9;
    unit.Amount = 1;
    // These are the states in which a reward cannot be claimed; the claimable one is left out.
    for (const auto state : {PassTierState::Completed, PassTierState::TrackLocked, PassTierState::Locked})
    {
        RewardTrackTier shown;
        shown.TierIndex = 4;
        shown.Rewards = {{.TrackIndex = 0, .Reward = box, .State = state},
                         {.TrackIndex = 1, .Reward = unit, .State = state}};
        tier->Show(shown);
        Tap(tier->Lane(0));
        Tap(tier->Lane(1));
    }
    EXPECT_TRUE(claims.empty());
    // Three states with two taps each give six records, the box before the unit each time.
    ASSERT_EQ(details->opened.size(), 6u);
    for (std::size_t i = 0; i < details->opened.size(); i += 2)
    {
        // The text has no " open" at its end, so the box detail was asked for without the open
        // action, and the amount of 2 was passed on.
        EXPECT_EQ(details->opened[i], "box 3 x2");
        EXPECT_EQ(details->opened[i + 1], "unit 9");
    }
    Testing::MainInstaller::Clean<Quellmark::Contracts::IUnitDetailPopup>();
    Testing::MainInstaller::Clean<Quellmark::Contracts::IRandomBoxDetailPopup>();
}

// A module that is not to be claimed opens the Ark's module detail; one without a picture shows, and
// opens, the next kind of reward that its item holds, and a claimable one claims.
TEST_F(RewardTrackTest, ATapOnAModuleOpensItsDetailAndOneWithoutAPictureShowsTheNextKind)
{
    auto details = std::make_shared<RecordingDetails>();
    Testing::MainInstaller::Bind<Quellmark::Contracts::IUnitDetailPopup>(
        std::static_pointer_cast<Quellmark::Contracts::IUnitDetailPopup>(details));
    Testing::MainInstaller::Bind<Quellmark::Contracts::IArkModuleDetailPopup>(
        std::static_pointer_cast<Quellmark::Contracts::IArkModuleDetailPopup>(details));
    RewardItem module;
    module.ArkModuleId = 7;
    module.CustomIconAddressable = "Sprites/ArkModules/7";
    RewardItem pictureless;
    // Module 8 gets no picture address from the recorder, so the slot has to fall back to unit 9,
    // which the same item holds.
    pictureless.ArkModuleId = 8;
    pictureless.UnitConfigId = 9;
    RewardTrackTier shown;
    shown.TierIndex = 2;
    shown.Rewards = {{.TrackIndex = 0, .Reward = module, .State = PassTierState::Completed},
                     {.TrackIndex = 1, .Reward = pictureless, .State = PassTierState::TrackLocked}};
    tier->Show(shown);
    Tap(tier->Lane(0));
    Tap(tier->Lane(1));
    EXPECT_EQ(details->opened, (std::vector<std::string>{"module 7", "unit 9"}));
    EXPECT_TRUE(claims.empty());

    // Only the state of lane 0 changes, so the different result of the tap comes from the state
    // alone.
    shown.Rewards[0].State = PassTierState::Claimable;
    tier->Show(shown);
    Tap(tier->Lane(0));
    // Still the two records from before: the claim takes the place of the detail and does not come
    // on top of it.
    EXPECT_EQ(details->opened.size(), 2u);
    EXPECT_EQ(claims, (std::vector<std::pair<std::int32_t, std::int32_t>>{{2, 0}}));
    Testing::MainInstaller::Clean<Quellmark::Contracts::IUnitDetailPopup>();
    Testing::MainInstaller::Clean<Quellmark::Contracts::IArkModuleDetailPopup>();
}

} // namespace
