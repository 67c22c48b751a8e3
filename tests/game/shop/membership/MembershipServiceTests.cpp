// The memberships over the real entitlements, fulfilment and stand-in store.

#include "game/shop/support/PurchaseChain.h"

#include "engine/async/Waits.h"
#include "game/data/messages/ShopMessages.h"
#include "support/LogGuard.h"

#include <gtest/gtest.h>

namespace Quellmark::Shop {
namespace {

using Contracts::MembershipDailyClaimResult;
using Contracts::MembershipPurchaseResult;
using Engine::TimeSpan;

constexpr std::int32_t Vip = 1;
constexpr std::int32_t Vvip = 2;

// Names the right that a bought product extends and by how many days. The price and shown name sit
// in the store listings, which carry the same product id.
IapProductConfig Right(std::int32_t id, std::string productId, std::string key, std::int32_t days)
{
    IapProductConfig row;
    row.Id = id;
    row.ProductId = std::move(productId);
    row.Kind = IapProductKind::Entitlement;
    row.EntitlementKey = std::move(key);
    row.DurationDays = days;
    return row;
}

MembershipConfig Membership(std::int32_t id, MembershipTier tier, bool removeAds, std::int32_t speed, std::int32_t gems)
{
    // The product id and key are built from the tier's short name so that they match the Right
    // rows and listings of the fixture: id 1 gives "membership_vip" and "vip". Any id other than
    // Vip gets the "vvip" names, so a third membership would need its own branch here.
    const std::string name = id == Vip ? "vip" : "vvip";
    return {.MembershipId = id,
            .Tier = tier,
            .ProductId = "membership_" + name,
            .EntitlementKey = name,
            .DurationDays = 30,
            .RemoveAds = removeAds,
            .MaxSpeedStepIndex = speed,
            .ImmediatePurchaseGem = gems,
            .DisplayNameKey = "membership." + name + ".name"};
}

class MembershipServiceTest : public ::testing::Test
{
protected:
    MembershipServiceTest()
    {
        chain.broker.Subscribe<MembershipStatusChangedMessage>(
            Engine::Callback<void(const MembershipStatusChangedMessage&)>(
                _life,
                [this](const MembershipStatusChangedMessage& message) { changed.push_back(message.MembershipId); }));
    }
    // Runs before the members are destroyed. `changed` is declared after `chain` and so goes
    // first; without this call a message published during the teardown of `chain` could reach a
    // vector that is gone.
    ~MembershipServiceTest() override { chain.broker.UnsubscribeAll(); }

    MembershipPurchaseResult Buy(std::int32_t id) { return chain.Run(chain.memberships->PurchaseAsync(id)); }
    MembershipDailyClaimResult Claim(std::int32_t id) { return chain.memberships->TryClaimDailyReward(id); }
    // A sum of the gems granted since the test began, not a balance: the gems of a purchase and
    // those of daily claims both count.
    std::int32_t Gems() const { return chain.granter.Total(StageRewardType::Gem); }
    std::int32_t Dot(std::int32_t id) const
    {
        return chain.redDots.GetValue(Contracts::RedDotPaths::MembershipNode(id));
    }

    Engine::LifetimeToken _life;
    // The Vvip row comes first and has the higher speed but keeps the ads, while Vip removes them
    // at speed 1, so neither row alone gives both benefits. Vip has two gem rows for its day, 20
    // and 5, to show that they add up.
    Testing::PurchaseChain chain{
        {Right(1, "membership_vip", "vip", 30), Right(2, "membership_vvip", "vvip", 30)},
        {{"membership_vip", "$4.99", 4.99, "USD", "VIP"}, {"membership_vvip", "$9.99", 9.99, "USD", "VVIP"}},
        {Membership(Vvip, MembershipTier::Vvip, false, 2, 300), Membership(Vip, MembershipTier::Vip, true, 1, 100)},
        {{Vip, StageRewardType::Gem, 20},
         {Vip, StageRewardType::Gem, 5},
         {Vip, StageRewardType::Gold, 1000},
         {Vvip, StageRewardType::Gem, 50}}};
    std::vector<std::int32_t> changed;
};

TEST_F(MembershipServiceTest, APurchaseGrantsTheRightAndItsGemsOncePerTransaction)
{
    EXPECT_FALSE(chain.memberships->IsActive(Vip));
    EXPECT_EQ(Buy(Vip), MembershipPurchaseResult::Success);
    EXPECT_TRUE(chain.memberships->IsActive(Vip));
    EXPECT_EQ(Gems(), 100);
    EXPECT_EQ(changed, std::vector<std::int32_t>{Vip});
    EXPECT_EQ(Dot(Vip), 1) << "the day's claim is open at once";
    EXPECT_EQ(chain.data->GetData<MembershipProgressData>()->PurchasedProductIds,
              std::vector<std::string>{"membership_vip"});

    // The store hands the same order over twice: the second delivery gives nothing.
    chain.store->ScriptNext(StandInStoreOutcome::DoubleDelivery);
    EXPECT_EQ(Buy(Vvip), MembershipPurchaseResult::Success);
    // The 100 of Vip plus one lot of 300 for Vvip. A second grant for the repeated delivery would
    // make it 700.
    EXPECT_EQ(Gems(), 400);
    EXPECT_EQ(changed, (std::vector<std::int32_t>{Vip, Vvip}));

    // One that arrives late, and one cut off by a quit and delivered at the next start, give theirs then.
    chain.store->ScriptNext(StandInStoreOutcome::Deferred);
    // A deferred order reports failure to the buyer and leaves the gems at 400; the right and its
    // 100 gems come with the later delivery, outside the call that started the purchase.
    EXPECT_EQ(Buy(Vip), MembershipPurchaseResult::Failed);
    EXPECT_EQ(chain.toasts.Shown.back(), "purchase failed");
    EXPECT_EQ(Gems(), 400);
    chain.Run(chain.store->DeliverDeferredAsync());
    EXPECT_EQ(Gems(), 500);
    chain.store->ScriptNext(StandInStoreOutcome::Interrupted);
    // The result is left unchecked, because what counts is the next start: it delivers the open
    // order and brings 500 to 600. The start after that finds nothing left to grant.
    Buy(Vip);
    chain.Start();
    EXPECT_EQ(Gems(), 600);
    chain.Start();
    EXPECT_EQ(Gems(), 600);
    // Three Vip orders went through, at once, deferred and interrupted, while the clock stood
    // still. Their terms add up: 3 x 30 = 90 days.
    EXPECT_EQ((*chain.memberships->GetExpireUtc(Vip) - chain.clock.Now).TotalDays(), 90.0);
}

TEST_F(MembershipServiceTest, OneClaimAUtcDayUpToTheDaysOfThePurchase)
{
    EXPECT_EQ(Claim(Vip), MembershipDailyClaimResult::NotActive);
    EXPECT_EQ(Claim(7), MembershipDailyClaimResult::NotFound);
    Buy(Vip);
    const auto gemsAfterPurchase = Gems();

    // One minute before midnight UTC, so that the two minutes added below cross into 31 December
    // although hardly any time has passed since the claim.
    chain.clock.Now = Engine::DateTime::FromParts(2026, 12, 30, 23, 59, 0, 0, Engine::DateTimeKind::Utc);
    EXPECT_EQ(Claim(Vip), MembershipDailyClaimResult::Success);
    // Batch number 0 means that no batch was open. Without this check the comparison below would
    // also hold if both writes had landed outside a batch.
    EXPECT_GT(chain.batches->BatchOf("grant"), 0);
    EXPECT_EQ(chain.batches->BatchOf("MembershipProgressData"), chain.batches->BatchOf("grant"))
        << "the day's rewards and its claim land together";
    EXPECT_EQ(Gems() - gemsAfterPurchase, 25) << "each row of the day is granted on its own";
    EXPECT_EQ(chain.granter.Total(StageRewardType::Gold), 1000);
    EXPECT_EQ(Dot(Vip), 0);
    EXPECT_FALSE(chain.memberships->CanClaimDaily(Vip));
    EXPECT_EQ(Claim(Vip), MembershipDailyClaimResult::AlreadyClaimed);

    chain.clock.Advance(TimeSpan::FromMinutes(2));
    EXPECT_TRUE(chain.memberships->CanClaimDaily(Vip)) << "00:01 is another UTC day";
    // These 29 claims and the one at 23:59 make 30, the DurationDays of the purchase. The clock
    // ends at 00:01 on 29 January: thirty days counted from 09:00 touch 31 UTC dates, so a date is
    // left without a claim.
    for (int day = 1; day < 30; ++day)
    {
        EXPECT_EQ(Claim(Vip), MembershipDailyClaimResult::Success) << day;
        chain.clock.Advance(TimeSpan::FromHours(24));
    }
    // The membership, bought once at 09:00, still runs on its 31st claim day.
    EXPECT_TRUE(chain.memberships->IsActive(Vip));
    EXPECT_TRUE(chain.memberships->IsDailyClaimExhausted(Vip));
    // A used-up purchase gives the same result as a day already claimed; IsDailyClaimExhausted
    // tells the two apart.
    EXPECT_EQ(Claim(Vip), MembershipDailyClaimResult::AlreadyClaimed);

    // A new purchase allows new claims, today already.
    chain.clock.Advance(TimeSpan::FromHours(-24));
    // The clock is back at 00:01 on 28 January, the date of the loop's last claim. The claim below
    // succeeds on that same date because the new purchase starts a fresh allowance.
    Buy(Vip);
    EXPECT_FALSE(chain.memberships->IsDailyClaimExhausted(Vip));
    EXPECT_EQ(Claim(Vip), MembershipDailyClaimResult::Success);
}

TEST_F(MembershipServiceTest, AdRemovalAndTheTopSpeedFollowTheActiveMemberships)
{
    EXPECT_FALSE(chain.memberships->HasAdRemoval());
    EXPECT_EQ(chain.memberships->GetMaxSpeedStepIndex(), 0);
    Buy(Vvip);
    EXPECT_FALSE(chain.memberships->HasAdRemoval()) << "the active one keeps the ads";
    EXPECT_EQ(chain.memberships->GetMaxSpeedStepIndex(), 2);
    Buy(Vip);
    EXPECT_TRUE(chain.memberships->HasAdRemoval());
    // The highest step among the active memberships counts, not that of the latest purchase: Vip's
    // 1 does not lower Vvip's 2.
    EXPECT_EQ(chain.memberships->GetMaxSpeedStepIndex(), 2);
    // Both were bought at the same moment for 30 days, so one day more ends them together and the
    // speed falls back to step 0.
    chain.clock.Advance(TimeSpan::FromDays(31));
    EXPECT_FALSE(chain.memberships->HasAdRemoval());
    EXPECT_EQ(chain.memberships->GetMaxSpeedStepIndex(), 0);
}

TEST_F(MembershipServiceTest, WhatAPurchaseThatGrantsNothingShows)
{
    EXPECT_EQ(Buy(9), MembershipPurchaseResult::NotFound);
    EXPECT_EQ(chain.toasts.Shown.back(), "no such membership");
    chain.sheet->Answers = {false};
    EXPECT_EQ(Buy(Vip), MembershipPurchaseResult::Failed);
    EXPECT_EQ(chain.toasts.Shown.back(), "purchase failed");

    // While another purchase runs: no toast.
    struct Waiting final : IStandInStoreSheet
    {
        Engine::Task<bool> AskAsync(StoreListingConfig) override
        {
            // Waiting for a frame keeps the first purchase unfinished while the test tries to buy
            // Vip.
            co_await Engine::NextFrame();
            co_return true;
        }
    };
    chain.store->SetSheet(std::make_shared<Waiting>());
    // Goes straight to the store rather than through the memberships, and is not run to its end
    // until the second attempt has been refused.
    auto first = chain.store->PurchaseAsync("membership_vvip");
    const auto toasts = chain.toasts.Shown.size();
    EXPECT_EQ(Buy(Vip), MembershipPurchaseResult::Failed);
    EXPECT_EQ(chain.toasts.Shown.size(), toasts);
    chain.Run(std::move(first));
    // The right bought directly from the store is still reported as a membership change, while the
    // failed Vip attempts reported none.
    EXPECT_TRUE(changed == std::vector<std::int32_t>{Vvip});
}

} // namespace
} // namespace Quellmark::Shop
