#include "engine/scene/SceneObject.h"
#include "game/contracts/shop/IMembershipService.h"
#include "game/data/support/FixedClock.h"
#include "game/ui/kit/KitScreenTest.h"
#include "game/ui/kit/time/CountdownView.h"
#include "game/ui/lobby/membership/MembershipItemPresenter.h"
#include "game/ui/lobby/membership/MembershipItemView.h"

#include <gtest/gtest.h>

namespace Quellmark::Ui {
namespace {

using Engine::DateTime;
using Engine::Handle;

// One bought membership whose claim of today is made and whose next claims are still to come.
class ClaimedTodayMembership final : public Contracts::IMembershipService
{
public:
    ClaimedTodayMembership()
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
    bool IsActive(std::int32_t) const override { return true; }
    std::int32_t GetMaxSpeedStepIndex() const override { return 0; }
    bool HasAdRemoval() const override { return true; }
    Engine::Task<Contracts::MembershipPurchaseResult> PurchaseAsync(std::int32_t) override
    {
        co_return Contracts::MembershipPurchaseResult::Failed;
    }
    std::vector<MembershipDailyRewardConfig> GetDailyRewards(std::int32_t) const override { return {}; }
    bool CanClaimDaily(std::int32_t) const override { return false; }
    bool IsDailyClaimExhausted(std::int32_t) const override { return false; }
    Contracts::MembershipDailyClaimResult TryClaimDailyReward(std::int32_t) override
    {
        return Contracts::MembershipDailyClaimResult::AlreadyClaimed;
    }
    std::optional<DateTime> GetExpireUtc(std::int32_t) const override { return Expiry; }

    DateTime Expiry = DateTime::FromParts(2027, 1, 20, 0, 0, 0, 0, Engine::DateTimeKind::Utc);

private:
    std::vector<MembershipConfig> _catalog;
};

class MembershipCardTest : public Testing::KitScreenTest
{
protected:
    MembershipCardTest()
    {
        Testing::MainInstaller::Bind<Tavrik::Services::ITimeService>(
            std::static_pointer_cast<Tavrik::Services::ITimeService>(clock));
    }
    ~MembershipCardTest() override
    {
        presenter.reset();
        if (root)
            root->Destroy();
        scenes.DestroyDoomed();
    }

    // The card of a membership claimed today, bound as the popup binds it.
    std::string CountdownAt(DateTime now)
    {
        clock->Now = now;
        auto instance = catalog->InstantiateAsync("lobby/membership/MembershipCard");
        loop.RunFrames(2);
        root = instance.Result();
        presenter = std::make_unique<MembershipItemPresenter>(root->GetComponent<MembershipItemView>(), 1, memberships,
                                                              nullptr, clock, nullptr, localization, nullptr);
        presenter->Bind();
        loop.RunFrames(1);
        auto countdown = root->GetComponentInChildren<CountdownView>();
        return countdown && countdown->Owner().IsActiveInHierarchy() ? countdown->Text() : std::string("(hidden)");
    }

    std::shared_ptr<Testing::FixedClock> clock = std::make_shared<Testing::FixedClock>(DateTime());
    std::shared_ptr<ClaimedTodayMembership> memberships = std::make_shared<ClaimedTodayMembership>();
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
        EXPECT_EQ(CountdownAt(DateTime::FromParts(2026, 12, 30, 9, 0, 0, 0, Engine::DateTimeKind::Utc)), "15:00:00");
        presenter.reset();
        root->Destroy();
        scenes.DestroyDoomed();
        EXPECT_EQ(CountdownAt(DateTime::FromParts(2026, 12, 31, 0, 0, 0, 0, Engine::DateTimeKind::Utc)), "1d 00:00:00");
        presenter.reset();
        root->Destroy();
        root = {};
        scenes.DestroyDoomed();
    }
}

} // namespace
} // namespace Quellmark::Ui
