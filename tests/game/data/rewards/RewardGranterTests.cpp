/*
 * Runs a RewardGranter over an in-memory record store and checks which balance each reward kind
 * raises, which messages go out and how many write batches are opened. The fixture gives four
 * models their own command services, which share one MessageLog, while a counting gate watches the
 * store's list of saves. Rewards kept outside these models go through services looked up in
 * MainInstaller. That registry is shared by the whole process, so a test binds the fakes it needs
 * and the fixture clears them before and after.
 */
#include "game/data/rewards/RewardGranter.h"

#include "framework/data/ConfigsProvider.h"
#include "framework/services/CommandService.h"
#include "framework/services/MainInstaller.h"
#include "game/data/configs/BattleSettingsConfigs.h"
#include "game/data/configs/ProfileConfigs.h"
#include "game/data/contracts/IDataPersistGate.h"
#include "game/data/contracts/IHordeService.h"
#include "game/data/contracts/ILuckyMinionService.h"
#include "game/data/models/ArkWalletModel.h"
#include "game/data/models/StaminaModel.h"
#include "game/data/models/UserProfileModel.h"
#include "game/data/models/WalletBalanceResolver.h"
#include "game/data/models/WalletModel.h"
#include "game/data/rewards/RewardGranterExtensions.h"
#include "game/data/rewards/WalletRewardCommandDispatcher.h"
#include "game/data/support/FixedClock.h"
#include "game/data/support/MessageLog.h"
#include "game/data/support/RecordStore.h"
#include "game/data/types/RewardItem.h"

#include "game/data/support/HordeStubs.h"
#include "game/data/support/OpenOnlyBoxes.h"
#include <gtest/gtest.h>

#include <stdexcept>

namespace Quellmark {
namespace {

using Tavrik::Services::CommandService;
using Tavrik::Services::MainInstaller;
using Names = std::vector<std::string>;

// Counts batches and notes how many records were saved while one was open.
class CountingGate final : public IDataPersistGate
{
public:
    // The gate keeps a reference to the list, not a copy, so the store that owns the list must
    // outlive the gate.
    explicit CountingGate(const std::vector<std::string>& saved)
        : _saved(saved)
    {}

    int Opened = 0;
    int Closed = 0;
    // Sizes of the save list at the latest open and close. Their difference is the number of
    // records saved inside that batch.
    std::size_t SavedAtOpen = 0;
    std::size_t SavedAtClose = 0;

    BatchScope BeginBatch() override
    {
        ++Opened;
        SavedAtOpen = _saved.size();
        // The scope carries this gate, so its end comes back through EndBatch. That is how Closed
        // rises although no test calls EndBatch itself.
        return BatchScope(this);
    }
    void Flush() override {}

protected:
    void EndBatch() override
    {
        ++Closed;
        SavedAtClose = _saved.size();
    }

private:
    const std::vector<std::string>& _saved;
};

class FakeHorde final : public Testing::HordeServiceStub
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<FakeHorde> Declared{"Testing", "FakeHorde"};
    // Starts above zero, so a check that assumed an empty balance would fail: a grant of 3 leaves
    // 5.
    std::int32_t Tickets = 2;
    std::int32_t GetRemainingChallengeCount() override { return Tickets; }
    // Answers with the new total, not with the amount added.
    std::int32_t AddTickets(std::int32_t amount) override { return Tickets += amount; }
};

class FailingHorde final : public Testing::HordeServiceStub
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<FailingHorde> Declared{"Testing", "FailingHorde"};
    std::int32_t GetRemainingChallengeCount() override { return 0; }
    // Throws in the middle of a set, which lets a test see what happens to the rewards before and
    // after this one.
    std::int32_t AddTickets(std::int32_t) override { throw std::runtime_error("the Horde record is busy"); }
};

class FakeLuckyMinion final : public ILuckyMinionService
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<FakeLuckyMinion> Declared{"Testing", "FakeLuckyMinion"};
    std::int32_t Held = 0;
    std::int32_t Tickets() const override { return Held; }
    void AddTickets(std::int32_t amount) override { Held += amount; }
};

class FakeBoxes final : public Testing::OpenOnlyBoxes
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<FakeBoxes> Declared{"Testing", "FakeBoxes"};
    // The box id and count of each Open call, in call order.
    std::vector<std::pair<int, int>> Opened;
    bool Open(std::int32_t boxId, std::int32_t boxCount, std::vector<RandomBoxOpenResult>& results) override
    {
        Opened.emplace_back(boxId, boxCount);
        // Appends without clearing the caller's list, so an entry left over from an earlier
        // opening would show up in the size.
        results.push_back({.EntryId = 1, .RewardType = StageRewardType::Gold, .Amount = 10});
        return true;
    }
};

class RewardGranterTest : public ::testing::Test
{
protected:
    RewardGranterTest()
    {
        // The body runs after all members are built, so the profile model already refers to
        // configs when these two rows, keyed by their Level, are added.
        configs.AddConfigs<ProfileConfig>([](const ProfileConfig& row) { return row.Level; },
                                          std::vector<ProfileConfig>{{1, 100, 500}, {2, 120, 600}});
        // A binding left by an earlier test would make the cases that expect no service fail.
        MainInstaller::Clean();
    }
    ~RewardGranterTest() override { MainInstaller::Clean(); }

    static StaminaConfig Stamina()
    {
        StaminaConfig config;
        // Not a ceiling for rewards: the model starts at 30 here, and a grant of 4 brings it to
        // 34.
        config.MaxStamina = 30;
        config.RecoveryIntervalSeconds = 300;
        return config;
    }

    // The order of these members matters. They are built from top to bottom and many take a
    // reference to an earlier one, so the preferences come before the store, the store before the
    // models, and the models before their command services.
    Engine::MemoryPreferences preferences;
    Testing::RecordStore store{preferences};
    Testing::MessageLog log;
    // No test here advances the clock, so no stamina recovers between a grant and its check.
    Testing::FixedClock clock{Engine::DateTime::FromParts(2026, 12, 28, 10, 0, 0, 0, Engine::DateTimeKind::Utc)};
    Tavrik::DataExtensions::ConfigsProvider configs;
    UserProfileModel profile{store, configs};
    WalletModel wallet{store};
    StaminaModel stamina{store, Stamina(), clock};
    ArkWalletModel arkWallet{store};
    CommandService<UserProfileModel> profileCommands{profile, log};
    CommandService<WalletModel> walletCommands{wallet, log};
    CommandService<StaminaModel> staminaCommands{stamina, log};
    CommandService<ArkWalletModel> arkWalletCommands{arkWallet, log};
    CountingGate gate{store.Saved};
    RewardGranter granter{profileCommands, walletCommands, staminaCommands, &gate, &arkWalletCommands};
};

TEST_F(RewardGranterTest, AllRewardsOfASetLandInOneBatch)
{
    // Forgets anything saved while the fixture was built, so that the gate counts from 0.
    store.Saved.clear();
    granter.GrantAll({{StageRewardType::Gold, 100}, {StageRewardType::Gem, 5}, {StageRewardType::Experience, 30}});
    EXPECT_EQ(wallet.Gold().Value(), 100);
    EXPECT_EQ(wallet.Gem().Value(), 5);
    EXPECT_EQ(profile.Experience().Value(), 30);
    EXPECT_EQ(log.Names, (Names{"GoldChangedMessage", "GemChangedMessage", "ExperienceChangedMessage"}));
    EXPECT_EQ(gate.Opened, 1);
    EXPECT_EQ(gate.Closed, 1);
    EXPECT_EQ(gate.SavedAtOpen, 0u);
    // All three saves, one for each reward, were made before the batch ended. With 0 at the
    // opening, none fell outside it.
    EXPECT_EQ(gate.SavedAtClose, 3u);

    // An empty set opens no batch, so the count stays at 1.
    granter.GrantAll({});
    EXPECT_EQ(gate.Opened, 1);
}

TEST_F(RewardGranterTest, AFailingGrantEndsTheBatchAndReachesTheCaller)
{
    MainInstaller::Bind<IHordeService>(std::make_shared<FailingHorde>());
    // The failing ticket stands between two wallet rewards on purpose: gold shows what was done
    // before the error, gem what comes after it.
    EXPECT_THROW(
        granter.GrantAll({{StageRewardType::Gold, 1}, {StageRewardType::HordeTicket, 1}, {StageRewardType::Gem, 1}}),
        std::runtime_error);
    EXPECT_EQ(gate.Opened, 1);
    // The batch is closed even when the exception leaves GrantAll. A batch left open would hold
    // back later writes.
    EXPECT_EQ(gate.Closed, 1);
    // Ending the batch does not undo the grants already made, so the gold stays, while the gem
    // after the failure is never reached.
    EXPECT_EQ(wallet.Gold().Value(), 1);
    EXPECT_EQ(wallet.Gem().Value(), 0);
}

TEST_F(RewardGranterTest, NothingIsGrantedForNoneANonPositiveAmountOrAnUnknownKind)
{
    granter.Grant(StageRewardType::Gold, 0);
    granter.Grant(StageRewardType::Gold, -5);
    granter.Grant(StageRewardType::None, 10);
    // 9 is a gap in the enumeration, and 23 is one past LuckyMinionTicket, which is 22.
    granter.Grant(StageRewardType{9}, 10);
    granter.Grant(StageRewardType{23}, 10);
    EXPECT_TRUE(log.Names.empty());
    // The refusal comes before any batch is opened, so a rejected grant costs no write.
    EXPECT_EQ(gate.Opened, 0);
}

TEST_F(RewardGranterTest, EveryKindReachesItsBalance)
{
    auto horde = std::make_shared<FakeHorde>();
    auto luckyMinion = std::make_shared<FakeLuckyMinion>();
    // The two ticket kinds are held by these services and not by the wallet, so without the
    // bindings their grants would be dropped and the loop would fail.
    MainInstaller::Bind<IHordeService>(horde);
    MainInstaller::Bind<ILuckyMinionService>(luckyMinion);
    // The kinds whose balance the resolver can read back. Stamina and the ark key are checked
    // separately below because it answers 0 for them.
    const StageRewardType balances[] = {
        StageRewardType::Gold,
        StageRewardType::Gem,
        StageRewardType::UnidentifiedSkill,
        StageRewardType::ReinforcementStone,
        StageRewardType::RelicKey,
        StageRewardType::ResearchReset,
        StageRewardType::ResonanceStone,
        StageRewardType::SkinRankUpStone,
        StageRewardType::SkinPassToken,
        StageRewardType::ArkCore,
        StageRewardType::SkinRankUpStoneWeapon,
        StageRewardType::TraitReroll,
        StageRewardType::TraitRerollPremium,
        StageRewardType::HordeTicket,
        StageRewardType::LuckyMinionTicket,
    };
    for (const auto type : balances)
    {
        // Read first because balances need not start at 0: Horde tickets go from 2 to 5.
        const std::int32_t before = WalletBalanceResolver::GetBalance(&wallet, type);
        granter.Grant(type, 3);
        EXPECT_EQ(WalletBalanceResolver::GetBalance(&wallet, type), before + 3) << Engine::EnumToString(type);
    }

    granter.Grant(StageRewardType::Stamina, 4);
    EXPECT_EQ(stamina.Current().Value(), 34);
    // The resolver does not look into the stamina model, so it says 0 although 34 is held.
    EXPECT_EQ(WalletBalanceResolver::GetBalance(&wallet, StageRewardType::Stamina), 0);
    granter.Grant(StageRewardType::ArkRareKey, 2);
    EXPECT_EQ(arkWallet.ArkRareKey().Value(), 2);
    EXPECT_EQ(WalletBalanceResolver::GetBalance(&wallet, StageRewardType::ArkRareKey), 0);
    // Tickets are read from the bound service, 2 + 3 = 5, so no wallet is needed. Gold without a
    // wallet counts as 0.
    EXPECT_EQ(WalletBalanceResolver::GetBalance(nullptr, StageRewardType::HordeTicket), 5);
    EXPECT_EQ(WalletBalanceResolver::GetBalance(nullptr, StageRewardType::Gold), 0);
}

TEST_F(RewardGranterTest, ModeTicketsAndArkCurrenciesWithoutTheirServiceAreDroppedQuietly)
{
    // Nothing is bound in this test: the grants must neither throw nor publish, and the balance
    // reads 0.
    granter.Grant(StageRewardType::HordeTicket, 3);
    granter.Grant(StageRewardType::LuckyMinionTicket, 3);
    EXPECT_EQ(WalletBalanceResolver::GetBalance(&wallet, StageRewardType::HordeTicket), 0);

    // The null stands for the ark wallet's command service. The dispatcher reports false when it
    // is absent, and also for Experience, which belongs to the profile.
    EXPECT_FALSE(WalletRewardCommandDispatcher::TryGrant(walletCommands, nullptr, StageRewardType::ArkGem, 10));
    EXPECT_FALSE(WalletRewardCommandDispatcher::TryGrant(walletCommands, nullptr, StageRewardType::Experience, 10));
    EXPECT_TRUE(log.Names.empty());
}

TEST_F(RewardGranterTest, AnItemThatNamesABoxOpensItInsteadOfGrantingItsKind)
{
    std::vector<RandomBoxOpenResult> results;
    RewardItem box;
    // The item names both a kind and a box. The box id decides, so no gem is paid at the end.
    box.Type = StageRewardType::Gem;
    box.RandomBoxId = 7;
    // With no box service bound the answer is false and no exception is thrown.
    EXPECT_FALSE(RewardGranterExtensions::TryGrantWithBoxResults(&granter, box, results));

    auto boxes = std::make_shared<FakeBoxes>();
    MainInstaller::Bind<IRandomBoxService>(boxes);
    EXPECT_TRUE(RewardGranterExtensions::TryGrantWithBoxResults(&granter, box, results));
    // The item's amount was never set, yet the box is opened once.
    EXPECT_EQ(boxes->Opened, (std::vector<std::pair<int, int>>{{7, 1}}));
    EXPECT_EQ(results.size(), 1u);
    EXPECT_EQ(wallet.Gem().Value(), 0);

    // A plain item is granted, and the answer still says that no box was opened.
    RewardItem gold;
    gold.Type = StageRewardType::Gold;
    gold.Amount = 100;
    EXPECT_FALSE(RewardGranterExtensions::TryGrantWithBoxResults(&granter, gold, results));
    // The list still held the entry from box 7, so the call must have emptied it before granting
    // the gold.
    EXPECT_TRUE(results.empty());
    EXPECT_EQ(wallet.Gold().Value(), 100);
    // Without a granter even an item that names a box is refused, although the box service is
    // still bound.
    EXPECT_FALSE(RewardGranterExtensions::TryGrantWithBoxResults(nullptr, box, results));
}

} // namespace
} // namespace Quellmark
