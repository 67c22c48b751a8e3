/*
 * Checks how grants of days become an expiry kept in EntitlementData, and when that expiry counts
 * as active. The tests move a fixed clock by hand and edit the saved rows to reach expired and
 * unreadable states, then ask the service again. The reward handler is tested over the same
 * service, to show which product rows it turns away before a grant is made.
 */
#include "game/shop/purchases/EntitlementService.h"
#include "game/shop/purchases/IapRewardHandlers.h"

#include "engine/device/Preferences.h"
#include "game/data/support/FixedClock.h"
#include "game/data/support/RecordStore.h"

#include <gtest/gtest.h>

namespace Quellmark::Shop {
namespace {

using Engine::DateTime;
using Engine::TimeSpan;

class EntitlementServiceTest : public ::testing::Test
{
protected:
    // Returns -1 when the service gives no expiry, as for an expired or unreadable right, so a
    // missing right cannot be mistaken for one with 0 days left.
    double DaysLeft(const std::string& key) const
    {
        auto expiry = service->GetExpireUtc(key);
        return expiry ? (*expiry - clock.Now).TotalDays() : -1.0;
    }
    // A reference into the store's own table, so an edit through it is what the service reads
    // next. Rows follow the order of first grants, and the index is not checked: the right must
    // have been granted before.
    ActiveMembershipData& Entry(std::size_t index)
    {
        return store.GetData<EntitlementData>()->ActiveMemberships[index];
    }

    Engine::MemoryPreferences preferences;
    Testing::RecordStore store{preferences};
    Testing::FixedClock clock{DateTime::FromParts(2026, 12, 30, 9, 0, 0, 0, Engine::DateTimeKind::Utc)};
    std::unique_ptr<EntitlementService> service = std::make_unique<EntitlementService>(store, clock);
};

TEST_F(EntitlementServiceTest, AGrantRunsFromNowOrFromTheEndOfTheRunningRight)
{
    service->GrantEntitlement("vip", 30);
    EXPECT_DOUBLE_EQ(DaysLeft("vip"), 30.0);
    EXPECT_EQ(Entry(0).GrantedAtUtc, "2026-12-30T09:00:00.0000000Z");
    EXPECT_EQ(Entry(0).ExpireAtUtc, "2027-01-29T09:00:00.0000000Z");

    clock.Advance(TimeSpan::FromDays(20));
    service->GrantEntitlement("vip", 30);
    EXPECT_DOUBLE_EQ(DaysLeft("vip"), 40.0) << "10 days left plus 30";
    EXPECT_EQ(Entry(0).GrantedAtUtc, "2026-12-30T09:00:00.0000000Z") << "the first grant's time stays";

    // The right had 40 days left, so 41 days pass its end by one. The grant below reuses its row,
    // which is why the table still has one entry.
    clock.Advance(TimeSpan::FromDays(41));
    EXPECT_FALSE(service->IsActive("vip"));
    EXPECT_EQ(service->GetExpireUtc("vip"), std::nullopt);
    service->GrantEntitlement("vip", 30);
    EXPECT_DOUBLE_EQ(DaysLeft("vip"), 30.0) << "an expired right counts from now";
    EXPECT_EQ(store.GetData<EntitlementData>()->ActiveMemberships.size(), 1u);

    // Read back by a new run from the saved table.
    service = std::make_unique<EntitlementService>(store, clock);
    EXPECT_TRUE(service->IsEntitlementActive("vip"));
    // Sets the clock to the exact end read from the saved text: a right is active while now is
    // before its expiry, not at it.
    clock.Now = *EntitlementService::ParseTime(Entry(0).ExpireAtUtc);
    EXPECT_FALSE(service->IsActive("vip")) << "an expiry equal to now has passed";
}

TEST_F(EntitlementServiceTest, ARightWithoutEndStaysSoAndAnUnreadableOneCountsAsNone)
{
    service->GrantEntitlement("vvip", 36500);
    EXPECT_TRUE(service->IsPermanent("vvip"));
    EXPECT_EQ(service->GetExpireUtc("vvip"), DateTime::MaxValue());
    const auto saves = store.Saved.size();
    // Adding days to a right without end must neither shorten it nor move its expiry past the
    // largest date.
    service->GrantEntitlement("vvip", 30);
    EXPECT_TRUE(service->IsPermanent("vvip"));
    EXPECT_EQ(store.Saved.size(), saves + 1) << "still saved";
    EXPECT_FALSE(service->IsPermanent("never"));
    EXPECT_FALSE(service->IsActive("never"));

    service->GrantEntitlement("vip", 30);
    // Text that is no date makes the right count as absent. The next grant therefore starts from
    // now and gives 30 days, with nothing added from the old row.
    Entry(1).ExpireAtUtc = "soon";
    EXPECT_FALSE(service->IsActive("vip"));
    EXPECT_EQ(service->GetExpireUtc("vip"), std::nullopt);
    service->GrantEntitlement("vip", 30);
    EXPECT_DOUBLE_EQ(DaysLeft("vip"), 30.0);

    const auto before = store.Saved.size();
    service->GrantEntitlement("", 30);
    EXPECT_EQ(store.Saved.size(), before) << "an empty key saves nothing";
}

TEST_F(EntitlementServiceTest, TheHandlerRefusesARowWithoutKeyOrDays)
{
    EntitlementRewardHandler handler(service.get());
    IapProductConfig row;
    row.Kind = IapProductKind::Entitlement;
    row.EntitlementKey = "vip";
    for (std::int32_t days : {0, -3})
    {
        row.DurationDays = days;
        EXPECT_FALSE(handler.HandleAsync(row).Result());
    }
    row.DurationDays = 30;
    // The days are valid again, so the empty key alone is the reason for this refusal.
    row.EntitlementKey.clear();
    EXPECT_FALSE(handler.HandleAsync(row).Result());
    EXPECT_FALSE(service->IsActive("vip"));
    row.EntitlementKey = "vip";
    EXPECT_TRUE(handler.HandleAsync(row).Result());
    EXPECT_TRUE(service->IsActive("vip"));
}

} // namespace
} // namespace Quellmark::Shop
