// The first-purchase popup over its real template: the claim button's three faces, and the first
// beginner package's action button, which sells, claims and counts down to the next day.

#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "framework/services/MessageBrokerService.h"
#include "game/contracts/IIapService.h"
#include "game/contracts/shop/IBeginnerPackageService.h"
#include "game/contracts/shop/IFirstPurchaseService.h"
#include "game/data/configs/ProductConfigs.h"
#include "game/data/messages/ShopMessages.h"
#include "game/data/support/FixedClock.h"
#include "game/shop/firstpurchase/ui/FirstPurchasePopupPresenter.h"
#include "game/shop/support/PricedStore.h"
#include "game/ui/kit/KitScreenTest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace Quellmark::Ui {
namespace {

using Engine::DateTime;
using Engine::TimeSpan;
using Tavrik::Services::MainInstaller;

// Stands in for the reward's state with two flags that the test flips by hand. Claim pays nothing
// and leaves both flags alone, so a test that wants the claimed face has to set Claimed itself.
// Flipping a flag announces nothing either; the popup learns of it from the message the test
// publishes afterwards.
class OfferState final : public Contracts::IFirstPurchaseService
{
public:
    bool Purchased = false;
    bool Claimed = false;

    void Initialize() override {}
    bool IsClaimed() const override { return Claimed; }
    bool CanClaim() const override { return Purchased && !Claimed; }
    bool IsVisible() const override { return !Claimed; }
    Contracts::FirstPurchaseClaimResult Claim(std::vector<Contracts::FirstPurchaseUnitGrant>*) override
    {
        return Contracts::FirstPurchaseClaimResult::NotEligible;
    }
    const std::vector<std::int32_t>& GetUnitRewardIds() const override { return _units; }

private:
    std::vector<std::int32_t> _units;
};

// One three-day package whose purchase, claims and next claim time the test sets.
class OnePackage final : public Contracts::IBeginnerPackageService
{
public:
    // When false, GetPackages returns an empty list and IsUnlocked refuses each id, which is how a
    // player without an unlocked package looks to the popup.
    bool HasPackage = true;
    bool Purchased = false;
    // The days open for claiming right now. CanClaimDay, GetClaimableDays and HasAnyClaimable all
    // read this one list, so they cannot disagree with each other.
    std::vector<std::int32_t> Claimable;
    std::set<std::int32_t> ClaimedDays;
    // Returned whatever package and day are asked for. It does not follow Claimable or
    // ClaimedDays, so a test moves all three together to describe a believable day.
    std::optional<DateTime> NextClaim;
    // Counts the calls that reach PurchaseAsync, whatever their outcome.
    int Purchases = 0;

    void Initialize() override {}
    bool IsUnlocked(std::int32_t) const override { return HasPackage; }
    std::vector<BeginnerPackageConfig> GetPackages() const override
    {
        if (!HasPackage)
            return {};
        BeginnerPackageConfig row;
        row.PackageId = 1;
        row.ProductId = "kzv.beginner.1";
        return {row};
    }
    std::vector<BeginnerPackageRewardConfig> GetDayRewards(std::int32_t, std::int32_t) const override { return {}; }
    bool IsPurchased(std::int32_t) const override { return Purchased; }
    bool IsDayClaimed(std::int32_t, std::int32_t day) const override { return ClaimedDays.contains(day); }
    bool CanClaimDay(std::int32_t, std::int32_t day) const override
    {
        return std::ranges::find(Claimable, day) != Claimable.end();
    }
    std::vector<std::int32_t> GetClaimableDays(std::int32_t) const override { return Claimable; }
    std::optional<DateTime> GetNextClaimUtc(std::int32_t, std::int32_t) const override { return NextClaim; }
    // Compares a count with the three days of GetTotalDays. The two numbers have to change
    // together, or the package would finish too early or not at all.
    bool IsAllClaimed(std::int32_t) const override { return ClaimedDays.size() == 3; }
    std::int32_t GetTotalDays(std::int32_t) const override { return 3; }
    // Notes the attempt and fails it, so a tap on the price cannot turn the package into a
    // purchased one; Purchased changes only when the test sets it.
    Engine::Task<Contracts::BeginnerPackagePurchaseResult> PurchaseAsync(std::int32_t) override
    {
        ++Purchases;
        co_return Contracts::BeginnerPackagePurchaseResult::Failed;
    }
    bool MarkPurchasedByProductId(const std::string&) override { return false; }
    Contracts::BeginnerPackageClaimResult ClaimDay(std::int32_t, std::int32_t,
                                                   std::vector<RandomBoxOpenResult>*) override
    {
        return Contracts::BeginnerPackageClaimResult::NothingClaimable;
    }
    Contracts::BeginnerPackageClaimResult ClaimAllAvailable(std::int32_t, std::vector<RandomBoxOpenResult>*) override
    {
        return Contracts::BeginnerPackageClaimResult::NothingClaimable;
    }
    bool HasAnyClaimable() const override { return !Claimable.empty(); }
    bool HasAnyUnpurchased() const override { return !Purchased; }
    bool IsAllCompleted() const override { return false; }
};

// Opens the popup against fakes the test can still reach. Each fake is a shared pointer held by
// the fixture and also bound in MainInstaller, so a change made through the member is seen by
// whoever resolved the same object there.
class FirstPurchasePopupTest : public Testing::KitScreenTest
{
protected:
    // All bindings are made here, before Open, because OpenUiAsync is handed no collaborators.
    FirstPurchasePopupTest()
    {
        // The store starts only where a test says so: until then the packages' button waits on it.
        store->Ready = false;
        // The tests compare finished English captions, so the content texts of these three tables
        // are loaded; a reworded entry there shows up as a failed expectation here.
        localization = std::make_shared<Testing::ContentLocalization>(
            "en", std::vector<std::string>{"common", "firstpurchase", "beginnerpackage"});
        // An earlier localization binding is removed first, so that the content texts are the ones
        // resolved.
        MainInstaller::Clean<ILocalizationService>();
        MainInstaller::Bind<ILocalizationService>(std::static_pointer_cast<ILocalizationService>(localization));
        MainInstaller::Bind<Tavrik::DataExtensions::IConfigsProvider>(
            std::static_pointer_cast<Tavrik::DataExtensions::IConfigsProvider>(configs));
        MainInstaller::Bind<Tavrik::UiService::IUiService>(
            std::static_pointer_cast<Tavrik::UiService::IUiService>(service));
        MainInstaller::Bind<Tavrik::Services::IMessageBrokerService>(
            std::static_pointer_cast<Tavrik::Services::IMessageBrokerService>(broker));
        MainInstaller::Bind<Tavrik::Services::ITimeService>(
            std::static_pointer_cast<Tavrik::Services::ITimeService>(clock));
        MainInstaller::Bind<Contracts::IFirstPurchaseService>(
            std::static_pointer_cast<Contracts::IFirstPurchaseService>(offer));
        MainInstaller::Bind<Contracts::IBeginnerPackageService>(
            std::static_pointer_cast<Contracts::IBeginnerPackageService>(packages));
        MainInstaller::Bind<Contracts::IIapService>(std::static_pointer_cast<Contracts::IIapService>(store));
    }

    // Runs 15 frames for the opening to finish before the result is read. It returns void and
    // leaves the popup in a member because ASSERT_TRUE can only be used in a function without a
    // return value.
    void Open()
    {
        auto open = service->OpenUiAsync<FirstPurchasePopupPresenter>();
        loop.RunFrames(15);
        popup = open.Result();
        ASSERT_TRUE(popup);
    }

    // The button's caption and whether it takes taps.
    std::pair<std::string, bool> Button(std::string_view path) const
    {
        // The path is relative to the popup's own node and follows the template's node names, with
        // the text in a child called Caption. Renaming a node in the template means changing the
        // paths used here.
        auto button = popup->Owner().FindChild(path);
        return {button->FindChild("Caption")->GetComponent<Engine::Ui::Label>()->Text(),
                button->GetComponent<Engine::Ui::Button>()->Interactable()};
    }
    std::pair<std::string, bool> Action() const { return Button("Body/Beginner/Action"); }

    // The fakes do not announce their changes, so a test edits them first and then calls this. The
    // two frames give the popup time to redraw before the button is read.
    void Changed()
    {
        broker->PublishSafe(BeginnerPackageStateChangedMessage{});
        loop.RunFrames(2);
    }

    std::shared_ptr<Tavrik::Services::MessageBrokerService> broker =
        std::make_shared<Tavrik::Services::MessageBrokerService>();
    // A fixed time of 09:00 UTC on 30 December 2026. It moves only when a test assigns Now, so the
    // countdown texts do not depend on how long the test runs.
    std::shared_ptr<Testing::FixedClock> clock =
        std::make_shared<Testing::FixedClock>(DateTime::FromParts(2026, 12, 30, 9, 0, 0, 0, Engine::DateTimeKind::Utc));
    std::shared_ptr<OfferState> offer = std::make_shared<OfferState>();
    std::shared_ptr<OnePackage> packages = std::make_shared<OnePackage>();
    std::shared_ptr<Testing::PricedStore> store = std::make_shared<Testing::PricedStore>();
    Engine::Handle<FirstPurchasePopupPresenter> popup;
};

// Walks the two flags through not purchased, purchased and claimed. No frame runs between the
// message and the check, so the button has to be up to date by the time PublishSafe returns.
TEST_F(FirstPurchasePopupTest, TheClaimButtonIsGreyUntilAPurchaseAndAfterTheClaim)
{
    Open();
    EXPECT_EQ(Button("Body/Reward/Claim"), std::pair(std::string("Buy to unlock"), false));
    offer->Purchased = true;
    broker->PublishSafe(FirstPurchaseStateChangedMessage{});
    EXPECT_EQ(Button("Body/Reward/Claim"), std::pair(std::string("Claim"), true));
    offer->Claimed = true;
    broker->PublishSafe(FirstPurchaseStateChangedMessage{});
    EXPECT_EQ(Button("Body/Reward/Claim"), std::pair(std::string("Claimed"), false));
}

// A second begun counts whole, so the label never reads zero while the day is still shut; the
// countdown ends on the instant itself.
TEST_F(FirstPurchasePopupTest, ThePackagesButtonSellsThenClaimsAndCountsDownToTheNextDay)
{
    Open();
    EXPECT_EQ(Action(), std::pair(std::string("Loading"), false)) << "no store, no price";
    // Readiness and price are set together and then announced; until Changed runs, the button
    // still shows its waiting caption.
    store->Ready = true;
    store->Price = "$4.99";
    Changed();
    EXPECT_EQ(Action(), std::pair(std::string("$4.99"), true));

    packages->Purchased = true;
    // The caption carries the number of open days when there are several: two days read "Claim
    // (2)", while the single day set below reads plain "Claim".
    packages->Claimable = {1, 2};
    Changed();
    EXPECT_EQ(Action(), std::pair(std::string("Claim (2)"), true));
    packages->Claimable = {1};
    Changed();
    EXPECT_EQ(Action(), std::pair(std::string("Claim"), true));

    packages->Claimable.clear();
    packages->ClaimedDays = {1};
    // 26 hours, 3 minutes and 4 seconds ahead. The 26 hours split into one day and two hours,
    // which gives "1d 02:03:04"; below one day the day part is dropped, as the next check shows.
    packages->NextClaim = clock->Now + TimeSpan::FromHours(26) + TimeSpan::FromMinutes(3) + TimeSpan::FromSeconds(4);
    Changed();
    EXPECT_EQ(Action(), std::pair(std::string("1d 02:03:04"), false));
    // From here on the clock is moved without a message. The countdown has to read the time by
    // itself while the 70 frames pass.
    clock->Now = *packages->NextClaim - TimeSpan::FromSeconds(59);
    loop.RunFrames(70);
    EXPECT_EQ(Action(), std::pair(std::string("00:00:59"), false));
    // Half a second is left and the label reads one second, because a started second is counted in
    // full.
    clock->Now = *packages->NextClaim - TimeSpan::FromMilliseconds(500);
    loop.RunFrames(70);
    EXPECT_EQ(Action(), std::pair(std::string("00:00:01"), false));

    // The remaining time is now exactly zero and day 2 opens. Again nothing is published, so the
    // change to "Claim" has to come from the countdown ending.
    clock->Now = *packages->NextClaim;
    packages->Claimable = {2};
    loop.RunFrames(70);
    EXPECT_EQ(Action(), std::pair(std::string("Claim"), true)) << "the countdown gives way to the claim by itself";

    packages->Claimable.clear();
    // Three claimed days make IsAllClaimed true. NextClaim still holds the instant just reached,
    // so the finished state has to win over a leftover claim time.
    packages->ClaimedDays = {1, 2, 3};
    Changed();
    EXPECT_EQ(Action(), std::pair(std::string("Claimed"), false));
}

// The store is ready and priced before the popup opens, so an unfilled caption can only come from
// the lack of a package and not from a store still loading.
TEST_F(FirstPurchasePopupTest, WithoutAnUnlockedPackageTheSectionIsLeftAsItIsAndItsButtonDoesNothing)
{
    packages->HasPackage = false;
    store->Ready = true;
    store->Price = "$4.99";
    Open();
    EXPECT_EQ(Action().first, "");
    // The click is sent without checking whether the button accepts taps; what matters is that no
    // purchase call results.
    popup->Owner().FindChild("Body/Beginner/Action")->GetComponent<Engine::Ui::Button>()->Click();
    loop.RunFrames(5);
    EXPECT_EQ(packages->Purchases, 0);
}

} // namespace
} // namespace Quellmark::Ui
