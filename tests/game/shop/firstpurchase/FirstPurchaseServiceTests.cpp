// The first-purchase reward over a real save and broker, with the units and the batch gate recorded.

#include "engine/device/Preferences.h"
#include "framework/services/MessageBrokerService.h"
#include "game/data/messages/ShopMessages.h"
#include "game/data/records/PurchaseRecords.h"
#include "game/data/support/RecordStore.h"
#include "game/meta/support/MetaFakes.h"
#include "game/platform/FakeLocalization.h"
#include "game/platform/localization/LocalizationKeys.h"
#include "game/shop/firstpurchase/FirstPurchaseService.h"
#include "game/shop/support/PurchaseFakes.h"
#include "support/CollectionFakes.h"

#include <gtest/gtest.h>

namespace Quellmark::Shop {
namespace {

using Contracts::FirstPurchaseClaimResult;
using Contracts::FirstPurchaseUnitGrant;

// The path as a std::string, shared by the registration in the fixture and the lookups in the
// tests so that both name the same node.
const std::string Dot(Contracts::RedDotPaths::Lobby_FirstPurchase);

// A line that pays a currency. UnitConfigId 0 is what sets it apart from a unit line.
FirstPurchaseConfig Currency(std::int32_t id, StageRewardType type, std::int32_t amount)
{
    return {.Id = id, .RewardType = type, .RewardAmount = amount, .UnitConfigId = 0};
}

// A line that gives a unit. It also carries 999 gold on purpose of the checks: if the service paid
// the currency of a unit line, that gold would appear in the granted amounts.
FirstPurchaseConfig Unit(std::int32_t id, std::int32_t unitConfigId)
{
    return {.Id = id, .RewardType = StageRewardType::Gold, .RewardAmount = 999, .UnitConfigId = unitConfigId};
}

// Owns the units the test names; a claim of one owned turns into 10 stones. Each claim notes whether a
// write batch was open around it.
class BatchedUnits final : public Testing::NeutralUnitCollection
{
public:
    explicit BatchedUnits(const Testing::CountingGate& gate)
        : _gate(gate)
    {}

    std::set<std::int32_t> Owned;
    // Unit id and whether the gate was open, in the order of the calls.
    std::vector<std::pair<std::int32_t, bool>> Claimed;

    bool IsUnitUnlocked(std::int32_t id) const override { return Owned.contains(id); }
    // The insert both tests and changes ownership. With Owned {8}, claiming 9 inserts it and
    // returns {true, 0}; claiming 8 inserts nothing and returns {false, 10}. The gate is read at
    // the moment of the call, so a claim made after the batch has closed is recorded as false.
    UnitRewardClaimResult ClaimUnitReward(std::int32_t id) override
    {
        Claimed.emplace_back(id, _gate.Open > 0);
        const bool isNew = Owned.insert(id).second;
        return {isNew, isNew ? 0 : 10};
    }

private:
    const Testing::CountingGate& _gate;
};

// Keeps the save, the broker and the recording fakes alive around a service that each test builds
// with its own reward lines. The service gets plain pointers to these members, so it has to be
// gone before the fixture is.
class FirstPurchaseServiceTest : public ::testing::Test
{
protected:
    FirstPurchaseServiceTest()
    {
        // The node is registered before any service is built, so it is already there when
        // Initialize runs.
        redDots.RegisterNode(Dot);
        localization.Texts = {{LocalizationKeys::FirstPurchaseNotEligibleToast, "buy first"}};
        // Counts announcements of a changed state, which lets a test tell a purchase that changed
        // something from one that did not.
        broker.Subscribe<FirstPurchaseStateChangedMessage>(
            Engine::Callback<void(const FirstPurchaseStateChangedMessage&)>(
                _life, [this](const FirstPurchaseStateChangedMessage&) { ++announced; }));
    }
    // The callback above captures this fixture, so all subscriptions are dropped before the
    // members it uses are destroyed.
    ~FirstPurchaseServiceTest() override { broker.UnsubscribeAll(); }

    // Builds the service over the given lines and initializes it, so a test receives one that
    // already reacts to purchases.
    std::unique_ptr<FirstPurchaseService> Make(std::vector<FirstPurchaseConfig> rows)
    {
        auto service = std::make_unique<FirstPurchaseService>(
            std::move(rows), FirstPurchaseService::Dependencies{.DataService = &data,
                                                                .RewardGranter = &granter,
                                                                .UnitCollectionService = &units,
                                                                .MessageBroker = &broker,
                                                                .ToastService = &toasts,
                                                                .RedDotService = &redDots,
                                                                .LocalizationService = &localization,
                                                                .WriteBatchGate = &gate});
        service->Initialize();
        return service;
    }

    // Reports a successful purchase over the broker, the way the service hears of one. Repeated
    // calls send the same product and transaction.
    void Purchase() { broker.Publish(IapPurchaseSucceededMessage{.ProductId = "gem_100", .TransactionId = "t"}); }

    // Declaration order matters below: the record store is built on the preferences and the units
    // on the gate, so each must come after what it refers to.
    Engine::LifetimeToken _life;
    Engine::MemoryPreferences preferences;
    Testing::RecordStore data{preferences};
    Testing::RecordingGranter granter;
    Testing::CountingGate gate;
    BatchedUnits units{gate};
    Tavrik::Services::MessageBrokerService broker;
    Testing::RecordingToasts toasts;
    Testing::RecordingRedDots redDots;
    Testing::FakeLocalization localization;
    int announced = 0;
};

TEST_F(FirstPurchaseServiceTest, OnlyTheFirstPurchaseUnlocksTheReward)
{
    auto service = Make({Currency(1, StageRewardType::Gem, 300)});
    EXPECT_TRUE(service->IsVisible());
    EXPECT_FALSE(service->CanClaim());
    // The refused claim explains itself with a toast and grants nothing; an empty output pointer
    // is accepted.
    EXPECT_EQ(service->Claim(nullptr), FirstPurchaseClaimResult::NotEligible);
    EXPECT_EQ(toasts.Shown, std::vector<std::string>{"buy first"});
    EXPECT_TRUE(granter.Granted.empty());

    Purchase();
    EXPECT_TRUE(service->CanClaim());
    EXPECT_EQ(redDots.GetValue(Dot), 1);
    EXPECT_EQ(announced, 1);
    // Taken after the first purchase, so the comparison below measures just the writes of the
    // second one, which must be none.
    const auto saves = data.Saved.size();
    Purchase();
    EXPECT_EQ(announced, 1) << "a later purchase changes nothing";
    EXPECT_EQ(data.Saved.size(), saves);
}

TEST_F(FirstPurchaseServiceTest, AClaimGivesTheSummedCurrenciesAndEveryUnitInOneBatch)
{
    // Unit 8 is owned beforehand, so its claim becomes 10 stones while unit 9 arrives as new.
    units.Owned = {8};
    auto service = Make({Currency(1, StageRewardType::Gem, 100), Unit(2, 9), Currency(3, StageRewardType::Gem, 200),
                         Currency(4, StageRewardType::None, 50), Currency(5, StageRewardType::Gold, 0), Unit(6, 8)});
    EXPECT_EQ(service->GetUnitRewardIds(), (std::vector<std::int32_t>{9, 8}));
    Purchase();

    std::vector<FirstPurchaseUnitGrant> grants;
    EXPECT_EQ(service->Claim(&grants), FirstPurchaseClaimResult::Success);
    ASSERT_EQ(granter.Granted.size(), 1u);
    EXPECT_EQ(granter.Granted[0], (RewardAmounts{{StageRewardType::Gem, 300}})) << "a unit line's currency is ignored";
    EXPECT_EQ(units.Claimed, (std::vector<std::pair<std::int32_t, bool>>{{9, true}, {8, true}}));
    EXPECT_EQ(grants, (std::vector<FirstPurchaseUnitGrant>{{9, 0}, {8, 10}}));
    // The batch was open during both unit claims, and the gate must be back at zero once Claim has
    // returned.
    EXPECT_EQ(gate.Open, 0);
    EXPECT_TRUE(data.GetData<FirstPurchaseProgressData>()->IsClaimed);
    EXPECT_FALSE(service->IsVisible());
    EXPECT_EQ(redDots.GetValue(Dot), 0);

    // The repeat is answered from the saved flag; the unchanged counts show that neither currency
    // nor units were given again.
    EXPECT_EQ(service->Claim(&grants), FirstPurchaseClaimResult::AlreadyClaimed);
    EXPECT_EQ(granter.Granted.size(), 1u);
    EXPECT_EQ(units.Claimed.size(), 2u);
}

TEST_F(FirstPurchaseServiceTest, AClaimOutlivesARestart)
{
    auto service = Make({Unit(1, 9)});
    Purchase();
    EXPECT_EQ(service->Claim(nullptr), FirstPurchaseClaimResult::Success);
    // The first service goes away before its successor is built on the same broker, so just one of
    // them is listening.
    service.reset();

    // A second store over the same preferences sees only what the claim really wrote there, not
    // what the first store held in memory.
    Testing::RecordStore reloaded{preferences};
    // Built without a write batch gate, which the constructor accepts.
    auto again = std::make_unique<FirstPurchaseService>(
        std::vector<FirstPurchaseConfig>{Unit(1, 9)},
        FirstPurchaseService::Dependencies{.DataService = &reloaded,
                                           .RewardGranter = &granter,
                                           .UnitCollectionService = &units,
                                           .MessageBroker = &broker,
                                           .ToastService = &toasts,
                                           .RedDotService = &redDots,
                                           .LocalizationService = &localization});
    again->Initialize();
    EXPECT_TRUE(again->IsClaimed());
    EXPECT_EQ(again->Claim(nullptr), FirstPurchaseClaimResult::AlreadyClaimed);
    EXPECT_EQ(units.Claimed.size(), 1u);
}

// A line without a currency type and a line of amount 0 both count as no reward. That is decided
// before eligibility: the claim made ahead of any purchase returns NoReward without a toast, where
// a table with rewards would answer NotEligible and show one.
TEST_F(FirstPurchaseServiceTest, AnEmptyTableNeverBecomesClaimable)
{
    auto service = Make({Currency(1, StageRewardType::None, 10), Currency(2, StageRewardType::Gem, 0)});
    EXPECT_EQ(service->Claim(nullptr), FirstPurchaseClaimResult::NoReward);
    Purchase();
    EXPECT_FALSE(service->CanClaim());
    EXPECT_EQ(redDots.GetValue(Dot), 0);
    EXPECT_EQ(service->Claim(nullptr), FirstPurchaseClaimResult::NoReward);
    EXPECT_TRUE(toasts.Shown.empty());
}

// With default dependencies the constructor itself throws, so an incomplete set-up cannot get as
// far as Initialize.
TEST_F(FirstPurchaseServiceTest, AMissingServiceIsNamed)
{
    EXPECT_THROW(FirstPurchaseService({}, {}), Engine::ArgumentNullError);
}

} // namespace
} // namespace Quellmark::Shop
