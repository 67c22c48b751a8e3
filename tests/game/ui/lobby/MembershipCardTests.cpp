/*
 * Builds the membership card from its template over a scripted membership, a fixed clock and a
 * store with prices, then reads back what the player would see. A test first sets the script's
 * fields and the clock, then BindCard makes the card and its presenter, and the helpers look up
 * children of the card by path. The script holds the state, so a purchase or a claim changes
 * nothing by itself. Tests that bind several cards drop the presenter, destroy the root and flush
 * the scene before the next one.
 */
#include "engine/async/CompletionSource.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "game/contracts/IIapService.h"
#include "game/contracts/shop/IMembershipService.h"
#include "game/data/support/FixedClock.h"
#include "game/shop/support/PricedStore.h"
#include "game/ui/kit/KitScreenTest.h"
#include "game/ui/kit/time/CountdownView.h"
#include "game/ui/lobby/membership/MembershipItemPresenter.h"
#include "game/ui/lobby/membership/MembershipItemView.h"

#include <gtest/gtest.h>

namespace Quellmark::Ui {
namespace {

using Engine::DateTime;
using Engine::Handle;

// One membership whose state a test sets: by default bought, today's claim made and later claims to come.
class ScriptedMembership final : public Contracts::IMembershipService
{
public:
    // The one row has id 1, which is BindCard's default, so an id such as -1 finds no membership.
    // Its 30 days also enter the total of gems checked further down.
    ScriptedMembership()
    {
        MembershipConfig row;
        row.MembershipId = 1;
        row.Tier = MembershipTier::Vip;
        row.ProductId = "kzv.membership.vip";
        row.DurationDays = 30;
        _catalog.push_back(row);
    }

    void Initialize() override {}
    const std::vector<MembershipConfig>& GetCatalog() const override { return _catalog; }
    bool IsActive(std::int32_t) const override { return Active; }
    std::int32_t GetMaxSpeedStepIndex() const override { return 0; }
    bool HasAdRemoval() const override { return true; }
    Engine::Task<Contracts::MembershipPurchaseResult> PurchaseAsync(std::int32_t) override
    {
        // Counted at the call and not at the answer, so a purchase still running is already in the
        // number.
        ++Purchases;
        // Every purchase gets the task of the same Answer, which stays pending until a test sets a
        // result.
        return Answer.Task();
    }
    std::vector<MembershipDailyRewardConfig> GetDailyRewards(std::int32_t) const override { return Daily; }
    bool CanClaimDaily(std::int32_t) const override { return CanClaim; }
    bool IsDailyClaimExhausted(std::int32_t) const override { return Exhausted; }
    Contracts::MembershipDailyClaimResult TryClaimDailyReward(std::int32_t) override
    {
        return Contracts::MembershipDailyClaimResult::AlreadyClaimed;
    }
    std::optional<DateTime> GetExpireUtc(std::int32_t) const override { return Expiry; }

    // Gives the row out for change; a test edits it before BindCard, so the card is bound to the
    // new values.
    MembershipConfig& Row() { return _catalog.front(); }

    bool Active = true;
    bool CanClaim = false;
    bool Exhausted = false;
    std::vector<MembershipDailyRewardConfig> Daily;
    int Purchases = 0;
    Engine::CompletionSource<Contracts::MembershipPurchaseResult> Answer;
    // Lies weeks after the December 2026 times the clock is set to, so a next claim is still to
    // come at each of them.
    DateTime Expiry = DateTime::FromParts(2027, 1, 20, 0, 0, 0, 0, Engine::DateTimeKind::Utc);

private:
    std::vector<MembershipConfig> _catalog;
};

class MembershipCardTest : public Testing::KitScreenTest
{
protected:
    // The clock member is initialised before this body runs, so it can be bound here. BindCard
    // hands the same object to the presenter, and both ways to the time agree.
    MembershipCardTest()
    {
        Testing::MainInstaller::Bind<Tavrik::Services::ITimeService>(
            std::static_pointer_cast<Tavrik::Services::ITimeService>(clock));
    }
    ~MembershipCardTest() override
    {
        // The presenter works on a view that belongs to root, so it goes first. The root may be
        // empty, either because no card was bound or because the test has already cleared the
        // handle.
        presenter.reset();
        if (root)
            root->Destroy();
        scenes.DestroyDoomed();
    }

    // The card of the membership, bound as the popup binds it.
    void BindCard(std::int32_t membershipId = 1, std::shared_ptr<Contracts::IIapService> store = nullptr,
                  std::shared_ptr<ILocalizationService> texts = nullptr)
    {
        auto instance = catalog->InstantiateAsync("lobby/membership/MembershipCard");
        // The template is instantiated asynchronously; these frames let it finish before its
        // result is read.
        loop.RunFrames(2);
        root = instance.Result();
        // Replaces the presenter but does not destroy the card of an earlier call, so a test that
        // binds again clears the old one itself.
        presenter = std::make_unique<MembershipItemPresenter>(root->GetComponent<MembershipItemView>(), membershipId,
                                                              memberships, std::move(store), clock, nullptr,
                                                              texts ? texts : localization, nullptr);
        presenter->Bind();
        loop.RunFrames(1);
    }

    // The card of a membership claimed today.
    std::string CountdownAt(DateTime now)
    {
        // Set before the card is bound, so the first text written already counts from this time.
        clock->Now = now;
        BindCard();
        return Shown("Action/CountdownPlace/Countdown") ? root->GetComponentInChildren<CountdownView>()->Text()
                                                        : std::string("(hidden)");
    }

    // Looks at the whole chain of parents, so a child under a hidden parent counts as hidden too.
    // The path must exist in the card, as the child found is used directly.
    bool Shown(std::string_view path) const { return root->FindChild(path)->IsActiveInHierarchy(); }
    // A label's text, or "(hidden)" while it is not shown.
    std::string TextAt(std::string_view path) const
    {
        return Shown(path) ? root->FindChild(path)->GetComponent<Engine::Ui::Label>()->Text() : std::string("(hidden)");
    }
    Engine::Ui::Button& Action() const { return *root->GetComponent<MembershipItemView>()->ActionButton(); }

    std::shared_ptr<Testing::FixedClock> clock = std::make_shared<Testing::FixedClock>(DateTime());
    std::shared_ptr<ScriptedMembership> memberships = std::make_shared<ScriptedMembership>();
    Handle<Engine::SceneObject> root;
    std::unique_ptr<MembershipItemPresenter> presenter;
};

// The wait for the next claim writes "d " before the clock in every language once it holds a whole day,
// which it does when the claim is made on the stroke of midnight.
TEST_F(MembershipCardTest, TheNextClaimCountsDownToUtcMidnightWithItsDaysWrittenInOneForm)
{
    for (const char* language : {"ko", "de"})
    {
        SCOPED_TRACE(language);
        UseLanguage(language);
        // From 09:00 to midnight UTC are 24 - 9 = 15 hours, less than a day, so no day part is
        // written.
        EXPECT_EQ(CountdownAt(DateTime::FromParts(2026, 12, 30, 9, 0, 0, 0, Engine::DateTimeKind::Utc)), "15:00:00");
        presenter.reset();
        root->Destroy();
        scenes.DestroyDoomed();
        // At 00:00 the next midnight is a full 24 hours away, which reads as one day and a clock
        // of zero.
        EXPECT_EQ(CountdownAt(DateTime::FromParts(2026, 12, 31, 0, 0, 0, 0, Engine::DateTimeKind::Utc)), "1d 00:00:00");
        presenter.reset();
        root->Destroy();
        // An empty handle tells the fixture's destructor that there is no card left to destroy.
        root = {};
        scenes.DestroyDoomed();
    }
}

// What a card shows and whether its button answers, state by state: the store's price or the buy label
// while it is not bought, then the day's claim, the wait for the next one, or nothing once the claims
// are used up.
TEST_F(MembershipCardTest, EachStateShowsItsPriceClaimOrWait)
{
    struct Case
    {
        const char* Name;
        std::int32_t MembershipId;
        bool Active, CanClaim, Exhausted, StoreReady;
        const char* Price;
        const char* Claim;
        bool Interactable, ClaimedOverlay, Countdown;
    };
    // "(hidden)" is what TextAt returns for a label not shown, so each row also fixes which of the
    // two labels is up. Without a started store the buy label stands in for the price and the
    // button is off; with id -1 the label is the same but the button stays on.
    const Case cases[] = {
        {"for sale", 1, false, false, false, true, "$9.99", "(hidden)", true, false, false},
        {"store not started", 1, false, false, false, false, "Buy", "(hidden)", false, false, false},
        {"no membership of the tier", -1, false, false, false, true, "Buy", "(hidden)", true, false, false},
        {"claim waiting", 1, true, true, false, true, "(hidden)", "Claim Daily", true, false, false},
        {"claimed today", 1, true, false, false, true, "(hidden)", "(hidden)", false, true, true},
        {"claims used up", 1, true, false, true, true, "(hidden)", "(hidden)", false, false, false},
    };
    // The real English texts of the membership table, from which "Buy" and "Claim Daily" come.
    auto texts = std::make_shared<Testing::ContentLocalization>("en", std::vector<std::string>{"membership"});
    clock->Now = DateTime::FromParts(2026, 12, 30, 9, 0, 0, 0, Engine::DateTimeKind::Utc);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.Name);
        memberships->Active = c.Active;
        memberships->CanClaim = c.CanClaim;
        memberships->Exhausted = c.Exhausted;
        // A store for each case, so the readiness set for one does not reach the next.
        auto store = std::make_shared<Testing::PricedStore>();
        store->Ready = c.StoreReady;
        BindCard(c.MembershipId, store, texts);
        EXPECT_EQ(TextAt("Action/Price"), c.Price);
        EXPECT_EQ(TextAt("Action/Claim"), c.Claim);
        EXPECT_EQ(Action().Interactable(), c.Interactable);
        EXPECT_EQ(Shown("Claimed"), c.ClaimedOverlay);
        EXPECT_EQ(Shown("Action/CountdownPlace/Countdown"), c.Countdown);
        // Follows Active alone: the mark is on in the three bought states whatever the claim is
        // doing.
        EXPECT_EQ(Shown("Instant/Received"), c.Active) << "the gems of the purchase are marked received";
        presenter.reset();
        root->Destroy();
        root = {};
        scenes.DestroyDoomed();
    }
}

TEST_F(MembershipCardTest, TheGemsOfAPurchaseADayAndInAllAreShown)
{
    memberships->Row().ImmediatePurchaseGem = 10;
    // The gem rows give 3 + 2 = 5 a day; the 500 gold between them must not be added.
    memberships->Daily = {{1, StageRewardType::Gem, 3}, {1, StageRewardType::Gold, 500}, {1, StageRewardType::Gem, 2}};
    BindCard();
    EXPECT_EQ(TextAt("Instant/Amount"), "10");
    EXPECT_EQ(TextAt("Daily/Amount"), "5") << "only the gem rows count";
    // 10 at once and 5 on each of 30 days make 10 + 150 = 160. The space in front keeps a longer
    // number that ends in 160 from matching.
    EXPECT_NE(TextAt("Total/Amount").find(" 160"), std::string::npos) << TextAt("Total/Amount");
}

TEST_F(MembershipCardTest, ATapWhileThePurchaseRunsStartsNoSecond)
{
    // Not bought, so the button offers the purchase and not the daily claim.
    memberships->Active = false;
    BindCard(1, std::make_shared<Testing::PricedStore>());
    Action().Click();
    Action().Click();
    EXPECT_EQ(memberships->Purchases, 1);
    // Active stays false after this answer, so the card is still for sale when it is tapped again.
    memberships->Answer.TrySetResult(Contracts::MembershipPurchaseResult::Failed);
    // Gives the code waiting on the purchase a frame to resume before the next tap.
    loop.RunFrames(1);
    Action().Click();
    EXPECT_EQ(memberships->Purchases, 2) << "the next tap after the answer buys again";
}

} // namespace
} // namespace Quellmark::Ui
