/*
 * Checks the currency commands of two wallets: the balance in the model, the record behind it, the
 * saves made and the messages published. The fixture saves a record with 50 gold and 30 gems and
 * lets a WalletModel load it. A command then travels through the CommandService to the model,
 * whose result shows up in the record, in the store's list of saved names and in the log. The ark
 * wallet has another model type, so its test builds its own store, log and service.
 */
#include "game/data/commands/WalletCommands.h"

#include "engine/core/Error.h"
#include "framework/services/CommandService.h"
#include "game/data/commands/ProfileCommands.h"
#include "game/data/messages/WalletMessages.h"
#include "game/data/models/ArkWalletModel.h"
#include "game/data/models/WalletModel.h"
#include "game/data/records/AccountRecords.h"
#include "game/data/records/ArkProgressData.h"
#include "game/data/support/MessageLog.h"
#include "game/data/support/RecordStore.h"

#include <gtest/gtest.h>

#include <climits>

namespace Quellmark {
namespace {

using Names = std::vector<std::string>;

class WalletCommandsTest : public ::testing::Test
{
protected:
    WalletCommandsTest()
    {
        // The record must be saved before the model is built, because the model loads it on
        // construction. Clearing Saved in between removes the entry of this setup save, so the
        // tests count just the saves that commands cause.
        auto wallet = std::make_shared<WalletData>();
        wallet->Gold = 50;
        wallet->Gem = 30;
        store.AddOrReplaceData(wallet);
        store.SaveData<WalletData>();
        store.Saved.clear();
        model = std::make_unique<WalletModel>(store);
        // Loading replaces the held record; the model writes into the one it loaded.
        record = store.GetData<WalletData>();
        commands = std::make_unique<Tavrik::Services::CommandService<WalletModel>>(*model, log);
    }

    // Declaration order matters here: the store is built on preferences, and the model and the
    // command service on what stands above them. Destruction runs the other way, so the service
    // goes before the model and the model before the store.
    Engine::MemoryPreferences preferences;
    Testing::RecordStore store{preferences};
    Testing::MessageLog log;
    std::shared_ptr<WalletData> record;
    std::unique_ptr<WalletModel> model;
    std::unique_ptr<Tavrik::Services::CommandService<WalletModel>> commands;
};

TEST_F(WalletCommandsTest, ASpendOfTheWholeBalanceEmptiesItAndOneMoreIsRefusedSilently)
{
    const auto& gems = log.Record<GemChangedMessage>();
    // Asking for 31 of 30 changes nothing, publishes nothing and saves nothing; the command does
    // not throw either. The next spend takes exactly 30, which is allowed and leaves 0.
    commands->ExecuteCommand(SpendGemCommand{.Amount = 31});
    EXPECT_TRUE(log.Names.empty());
    EXPECT_TRUE(store.Saved.empty());
    EXPECT_EQ(model->Gem().Value(), 30);

    commands->ExecuteCommand(SpendGemCommand{.Amount = 30});
    EXPECT_EQ(model->Gem().Value(), 0);
    EXPECT_EQ(record->Gem, 0);
    ASSERT_EQ(gems.size(), 1u);
    EXPECT_EQ(gems[0].NewAmount, 0);
    // The delta is signed: a spend is reported as a negative change.
    EXPECT_EQ(gems[0].Delta, -30);
    EXPECT_EQ(store.Saved, (Names{"WalletData"}));
}

TEST_F(WalletCommandsTest, AddsSaveAndPublishEvenForNothingAndStopAtTheLimit)
{
    const auto& gold = log.Record<GoldChangedMessage>();
    // Starting from 50, the three adds give 50, then INT_MAX, then INT_MAX - 100. The middle sum
    // would overflow an int, so the balance stops at the limit instead of wrapping round. Adding 0
    // still counts as an add, with its own message and its own save.
    commands->ExecuteCommand(AddGoldCommand{.Amount = 0});
    commands->ExecuteCommand(AddGoldCommand{.Amount = INT_MAX});
    commands->ExecuteCommand(AddGoldCommand{.Amount = -100});
    ASSERT_EQ(gold.size(), 3u);
    EXPECT_EQ(gold[0].Delta, 0);
    EXPECT_EQ(gold[0].NewAmount, 50);
    EXPECT_EQ(gold[1].NewAmount, INT_MAX);
    // An add is not checked: a negative one lowers the balance.
    EXPECT_EQ(gold[2].NewAmount, INT_MAX - 100);
    EXPECT_EQ(store.Saved.size(), 3u);
    EXPECT_EQ(record->Gold, INT_MAX - 100);
}

TEST_F(WalletCommandsTest, EachCurrencyPublishesItsOwnMessage)
{
    commands->ExecuteCommand(AddRelicKeyCommand{.Amount = 1});
    commands->ExecuteCommand(AddUnidentifiedSkillCommand{.Amount = 1});
    commands->ExecuteCommand(AddReinforcementStoneCommand{.Amount = 1});
    commands->ExecuteCommand(AddResearchResetCommand{.Amount = 1});
    commands->ExecuteCommand(AddResonanceStoneCommand{.Amount = 1});
    commands->ExecuteCommand(AddSkinRankUpStoneCommand{.Amount = 1});
    commands->ExecuteCommand(AddSkinRankUpStoneWeaponCommand{.Amount = 1});
    commands->ExecuteCommand(AddSkinPassTokenCommand{.Amount = 1});
    commands->ExecuteCommand(AddArkCoreCommand{.Amount = 1});
    commands->ExecuteCommand(AddTraitRerollCommand{.Amount = 1});
    // A spend of 0 passes even on a balance that nothing here has raised, and it publishes like
    // the others. The names are compared as an ordered list, so a command that published another
    // currency's message would fail.
    commands->ExecuteCommand(SpendTraitRerollPremiumCommand{.Amount = 0});
    EXPECT_EQ(log.Names,
              (Names{"RelicKeyChangedMessage", "UnidentifiedSkillChangedMessage", "ReinforcementStoneChangedMessage",
                     "ResearchResetChangedMessage", "ResonanceStoneChangedMessage", "SkinRankUpStoneChangedMessage",
                     "SkinRankUpStoneWeaponChangedMessage", "SkinPassTokenChangedMessage", "ArkCoreChangedMessage",
                     "TraitRerollChangedMessage", "TraitRerollPremiumChangedMessage"}));
    EXPECT_EQ(record->RelicKey, 1);
    EXPECT_EQ(record->SkinRankUpStoneWeapon, 1);
    EXPECT_EQ(record->TraitReroll, 1);
}

TEST_F(WalletCommandsTest, ABalanceSetWithoutSaveLeavesTheRecordAlone)
{
    // Setting the value changes the model alone. Code that sets a balance directly has to call
    // Save itself before the record shows 999.
    model->Gold().SetValue(999);
    EXPECT_EQ(record->Gold, 50);
    model->Save();
    EXPECT_EQ(record->Gold, 999);
}

TEST(ArkWalletCommands, SpendsAreNegativeAddsAndAnUnknownCurrencyIsRefused)
{
    // The store begins without an ark record, and the balance counts from zero.
    Engine::MemoryPreferences preferences;
    Testing::RecordStore store{preferences};
    Testing::MessageLog log;
    ArkWalletModel wallet(store);
    Tavrik::Services::CommandService<ArkWalletModel> commands(wallet, log);
    const auto& changes = log.Record<ArkCurrencyChangedMessage>();

    commands.ExecuteCommand(AddArkCurrencyCommand{.Type = ArkCurrencyType::ArkGem, .Amount = 10});
    // Spending goes through the same command with a negative amount and has no balance check: 10 -
    // 25 gives -15, in the wallet and in the record alike.
    commands.ExecuteCommand(AddArkCurrencyCommand{.Type = ArkCurrencyType::ArkGem, .Amount = -25});
    EXPECT_EQ(wallet.ArkGem().Value(), -15);
    EXPECT_EQ(store.GetData<Data::Ark::ArkProgressData>()->ArkGem, -15);
    ASSERT_EQ(changes.size(), 2u);
    EXPECT_EQ(changes[1].Type, ArkCurrencyType::ArkGem);
    EXPECT_EQ(changes[1].Delta, -25);

    // A value outside the enum is refused with an exception, unlike a gem spend that is too large,
    // and the message count staying at 2 shows that nothing was published for it.
    EXPECT_THROW(commands.ExecuteCommand(AddArkCurrencyCommand{.Type = ArkCurrencyType{7}, .Amount = 1}),
                 Engine::ArgumentError);
    EXPECT_EQ(changes.size(), 2u);
}

} // namespace
} // namespace Quellmark
