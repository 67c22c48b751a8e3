// The beginner package popup over its real template: the tab it opens on, its action button's claim
// label, and what a claim of several days shows.

#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "framework/services/MessageBrokerService.h"
#include "game/contracts/IIapService.h"
#include "game/contracts/shop/IBeginnerPackageService.h"
#include "game/data/configs/ProductConfigs.h"
#include "game/data/configs/SkillConfigs.h"
#include "game/data/messages/ShopMessages.h"
#include "game/data/support/FixedClock.h"
#include "game/shop/beginner/ui/BeginnerPackagePopupPresenter.h"
#include "game/shop/beginner/ui/BeginnerPackageRewardHelper.h"
#include "game/shop/support/PricedStore.h"
#include "game/ui/kit/KitScreenTest.h"
#include "game/ui/kit/rewards/RewardPopupPresenter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

namespace Quellmark::Ui {
namespace {

using Engine::DateTime;
using Tavrik::Services::MainInstaller;

// The claimed and the claimable days are set apart from each other: the fake does not work one out
// from the other or from the purchase, so a test has to keep them consistent. The cases below fill
// the fields by position, in this order.
struct PackageState
{
    bool Purchased = false;
    std::set<std::int32_t> Claimed;
    std::vector<std::int32_t> Claimable;
};

// Three-day packages 1 to 3, whose purchases, claims and day lines the test sets.
class Packages final : public Contracts::IBeginnerPackageService
{
public:
    // Keyed by package id. The methods that look a package up use at(), so an id that is not in
    // the map throws std::out_of_range.
    std::map<std::int32_t, PackageState> States{{1, {}}, {2, {}}, {3, {}}};
    // Keyed by day alone: all packages share these lines.
    std::map<std::int32_t, std::vector<BeginnerPackageRewardConfig>> Lines;
    // What a successful claim hands over as box draws; left empty, the claim reports none.
    std::vector<RandomBoxOpenResult> Drawn;
    bool AllCompleted = false;

    void Initialize() override {}
    bool IsUnlocked(std::int32_t) const override { return true; }
    std::vector<BeginnerPackageConfig> GetPackages() const override
    {
        std::vector<BeginnerPackageConfig> rows;
        // The map is walked in rising id, which is also the unlock order given here, so with
        // packages 1 to 3 the tab of package 2 has index 1.
        for (const auto& [id, state] : States)
        {
            BeginnerPackageConfig row;
            row.PackageId = id;
            row.ProductId = "kzv.beginner." + std::to_string(id);
            row.UnlockOrder = id;
            rows.push_back(row);
        }
        return rows;
    }
    std::vector<BeginnerPackageRewardConfig> GetDayRewards(std::int32_t, std::int32_t day) const override
    {
        // A day without lines gives an empty list, not an error.
        const auto found = Lines.find(day);
        return found == Lines.end() ? std::vector<BeginnerPackageRewardConfig>{} : found->second;
    }
    bool IsPurchased(std::int32_t id) const override { return States.at(id).Purchased; }
    bool IsDayClaimed(std::int32_t id, std::int32_t day) const override { return States.at(id).Claimed.contains(day); }
    bool CanClaimDay(std::int32_t id, std::int32_t day) const override
    {
        return std::ranges::find(States.at(id).Claimable, day) != States.at(id).Claimable.end();
    }
    std::vector<std::int32_t> GetClaimableDays(std::int32_t id) const override { return States.at(id).Claimable; }
    std::optional<DateTime> GetNextClaimUtc(std::int32_t, std::int32_t) const override { return std::nullopt; }
    // Counts entries instead of comparing days, so it holds as long as tests claim nothing outside
    // days 1 to 3. The 3 has to match GetTotalDays.
    bool IsAllClaimed(std::int32_t id) const override { return States.at(id).Claimed.size() == 3; }
    std::int32_t GetTotalDays(std::int32_t) const override { return 3; }
    Engine::Task<Contracts::BeginnerPackagePurchaseResult> PurchaseAsync(std::int32_t) override
    {
        co_return Contracts::BeginnerPackagePurchaseResult::Failed;
    }
    bool MarkPurchasedByProductId(const std::string&) override { return false; }
    Contracts::BeginnerPackageClaimResult ClaimDay(std::int32_t, std::int32_t,
                                                   std::vector<RandomBoxOpenResult>*) override
    {
        // Claiming a single day is refused here, so a claim that succeeds in these tests has gone
        // through ClaimAllAvailable.
        return Contracts::BeginnerPackageClaimResult::NothingClaimable;
    }
    Contracts::BeginnerPackageClaimResult ClaimAllAvailable(std::int32_t id,
                                                            std::vector<RandomBoxOpenResult>* results) override
    {
        auto& state = States.at(id);
        if (state.Claimable.empty())
            return Contracts::BeginnerPackageClaimResult::NothingClaimable;
        // The days are copied before the list is cleared. A second claim then finds the list empty
        // and gets NothingClaimable, as after a real claim. No message is published from here.
        state.Claimed.insert(state.Claimable.begin(), state.Claimable.end());
        state.Claimable.clear();
        if (results)
            *results = Drawn;
        return Contracts::BeginnerPackageClaimResult::Success;
    }
    bool HasAnyClaimable() const override { return false; }
    bool HasAnyUnpurchased() const override { return true; }
    // Set by the test and not derived from States, so that every package shown can be claimed
    // while the whole is still incomplete.
    bool IsAllCompleted() const override { return AllCompleted; }
};

// Opens the real presenter through the UI service, with its services resolved from MainInstaller.
// The packages, the store and the clock are fakes held as members, so a test can change their
// state before or after the popup opens.
class BeginnerPackagePopupTest : public Testing::KitScreenTest
{
protected:
    BeginnerPackagePopupTest()
    {
        UseRewardIcons();
        localization =
            std::make_shared<Testing::ContentLocalization>("en", std::vector<std::string>{"common", "beginnerpackage"});
        // The earlier binding is removed first, so that the popup and the expectations read the
        // same texts, loaded from the "common" and "beginnerpackage" content.
        MainInstaller::Clean<ILocalizationService>();
        MainInstaller::Bind<ILocalizationService>(std::static_pointer_cast<ILocalizationService>(localization));
        MainInstaller::Bind<Tavrik::UiService::IUiService>(
            std::static_pointer_cast<Tavrik::UiService::IUiService>(service));
        MainInstaller::Bind<Tavrik::Services::IMessageBrokerService>(
            std::static_pointer_cast<Tavrik::Services::IMessageBrokerService>(broker));
        MainInstaller::Bind<Tavrik::Services::ITimeService>(
            std::static_pointer_cast<Tavrik::Services::ITimeService>(clock));
        MainInstaller::Bind<Contracts::IBeginnerPackageService>(
            std::static_pointer_cast<Contracts::IBeginnerPackageService>(packages));
        MainInstaller::Bind<Contracts::IIapService>(std::static_pointer_cast<Contracts::IIapService>(store));
    }

    Engine::Handle<BeginnerPackagePopupPresenter> Open()
    {
        auto open = service->OpenUiAsync<BeginnerPackagePopupPresenter>();
        // Opening is asynchronous and needs frames to finish; the result is read only after they
        // have run.
        loop.RunFrames(15);
        return open.Result();
    }

    // Finds the button by its path in the template, so renaming a node on the way breaks these
    // tests. A missing node gives an empty handle.
    static Engine::Handle<Engine::Ui::Button> Action(const Engine::Handle<BeginnerPackagePopupPresenter>& popup)
    {
        auto action = popup->Owner().FindChild("Body/ActionPlace/Action");
        return action ? action->GetComponent<Engine::Ui::Button>() : Engine::Handle<Engine::Ui::Button>();
    }

    static std::string Caption(const Engine::Handle<BeginnerPackagePopupPresenter>& popup)
    {
        // Expects the button and its caption to be there; neither is checked.
        return Action(popup)->Owner().FindChild("Caption")->GetComponent<Engine::Ui::Label>()->Text();
    }

    std::shared_ptr<Tavrik::Services::MessageBrokerService> broker =
        std::make_shared<Tavrik::Services::MessageBrokerService>();
    std::shared_ptr<Testing::FixedClock> clock =
        std::make_shared<Testing::FixedClock>(DateTime::FromParts(2026, 12, 30, 9, 0, 0, 0, Engine::DateTimeKind::Utc));
    std::shared_ptr<Packages> packages = std::make_shared<Packages>();
    std::shared_ptr<Testing::PricedStore> store = std::make_shared<Testing::PricedStore>();
};

// The popup opens on the first package not bought; with all bought, on the first with days still to
// claim; with every shown one fully claimed while the whole is not complete, on the last, claimed; and
// not at all once every package is complete.
TEST_F(BeginnerPackagePopupTest, ItOpensOnTheFirstPackageLeftToBuyOrClaimAndNotAtAllWhenAllIsDone)
{
    const std::set<std::int32_t> all{1, 2, 3};
    // Tabs count from 0. In the first case package 2 is not bought, hence tab 1. In the second all
    // are bought and package 2 has claimed one day of three, hence tab 1 again. In the third,
    // package 3 is the first unfinished one, hence tab 2. Claimable is empty throughout, so a
    // bought package with days left is chosen even if nothing can be claimed yet.
    const struct
    {
        std::map<std::int32_t, PackageState> states;
        int tab;
    } cases[] = {
        {{{1, {true, all, {}}}, {2, {}}, {3, {}}}, 1},
        {{{1, {true, all, {}}}, {2, {true, {1}, {}}}, {3, {true, {}, {}}}}, 1},
        {{{1, {true, all, {}}}, {2, {true, all, {}}}, {3, {true, {}, {}}}}, 2},
        {{{1, {true, all, {}}}, {2, {true, all, {}}}, {3, {true, all, {}}}}, 2},
    };
    for (const auto& c : cases)
    {
        packages->States = c.states;
        auto popup = Open();
        ASSERT_TRUE(popup && popup->IsOpen());
        EXPECT_EQ(popup->CurrentTabIndex(), c.tab);
        // Closed and given frames to go away, so that the next case picks its tab on a fresh
        // opening.
        service->CloseUi<BeginnerPackagePopupPresenter>();
        loop.RunFrames(4);
    }
    // States still holds the last case, with every package claimed, so the popup shows the last
    // one with a button that cannot be pressed.
    auto popup = Open();
    EXPECT_EQ(Caption(popup), localization->Get(LocalizationKeys::BeginnerPackageClaimedButton));
    EXPECT_FALSE(Action(popup)->Interactable());
    service->CloseUi<BeginnerPackagePopupPresenter>();
    loop.RunFrames(4);

    packages->AllCompleted = true;
    popup = Open();
    // Opening still yields a presenter to ask, but one that is no longer open.
    EXPECT_FALSE(popup->IsOpen());
}

// Two open days with 100 gold each, a skill and a box of no amount read "Claim (2)"; the claim shows 200
// gold, the skill and the box's draws, and with no draws the box itself.
TEST_F(BeginnerPackagePopupTest, AClaimOfTwoDaysShowsTheirSummedRewardsAndTheBoxesDraws)
{
    // The skill's icon is looked up in its config row, so the row has to exist before the items
    // are built.
    SkillConfig fire;
    fire.Id = 101;
    fire.IconAddressable = "skill_fire_1";
    configs->AddConfigs<SkillConfig>([](const SkillConfig& row) { return row.Id; }, std::vector{fire});
    const auto gold =
        BeginnerPackageRewardConfig{.PackageId = 1, .RewardType = StageRewardType::Gold, .RewardAmount = 100};
    // No reward type is given: the skill id decides what the line is, and the built item has type
    // None.
    const auto skill = BeginnerPackageRewardConfig{.PackageId = 1, .RewardAmount = 1, .SkillConfigId = 101};
    const auto box = BeginnerPackageRewardConfig{.PackageId = 1, .RewardAmount = 0, .RandomBoxId = 9};
    // A line of amount 0 without a box or skill has to vanish from the result.
    const auto nothing =
        BeginnerPackageRewardConfig{.PackageId = 1, .RewardType = StageRewardType::Gem, .RewardAmount = 0};
    packages->Lines = {{1, {gold, skill}}, {2, {gold, box, nothing}}};

    // Five lines become three items: the two gold lines merge into 100 + 100 = 200, the empty gem
    // line is dropped, and the rest keep the order in which they first appear, the skill before
    // the box.
    const auto items = BeginnerPackageRewardHelper::BuildClaimRewardItems(*packages, *configs, 1, {1, 2});
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[0].Type, StageRewardType::Gold);
    EXPECT_EQ(items[0].Amount, 200);
    EXPECT_EQ(items[1].Type, StageRewardType::None);
    EXPECT_EQ(items[1].SkillConfigId, 101);
    EXPECT_EQ(items[1].Amount, 1);
    EXPECT_EQ(items[1].CustomIconAddressable, "skill_fire_1");
    EXPECT_EQ(items[2].RandomBoxId, 9);
    EXPECT_EQ(items[2].Amount, 1) << "a box of no amount opens once";

    // Package 1 is now the only one, bought and with two days open, so the popup opens on it and
    // the caption counts the days.
    packages->States = {{1, {true, {}, {1, 2}}}};
    auto popup = Open();
    EXPECT_EQ(Caption(popup), localization->Get(LocalizationKeys::BeginnerPackageClaimButton) + " (2)");
    // The click claims both days and opens the reward popup, which needs a few frames to appear.
    Action(popup)->Click();
    loop.RunFrames(6);
    auto reward = service->GetUi<Quellmark::RewardPopupPresenter>();
    ASSERT_TRUE(reward);
    ASSERT_EQ(reward->Data().Rewards.size(), 3u);
    EXPECT_EQ(reward->Data().Rewards[0].Amount, 200);
    EXPECT_EQ(reward->Data().Rewards[2].RandomBoxId, 9) << "no draws: the box itself is shown";

    // The next day opens: one day reads the claim text alone.
    packages->States.at(1).Claimable = {3};
    // The fake announces nothing by itself, so the test publishes the change that makes the open
    // popup refresh its button.
    broker->PublishSafe(BeginnerPackageStateChangedMessage{});
    loop.RunFrames(2);
    EXPECT_EQ(Caption(popup), localization->Get(LocalizationKeys::BeginnerPackageClaimButton));
}

} // namespace
} // namespace Quellmark::Ui
