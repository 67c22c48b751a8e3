/*
 * Drives CommandService with a command that adds gold to a model and publishes the new total, so
 * an effect shows both in the model and to a subscriber. One listener issues a further command
 * from inside the delivery, which covers nesting; services over separate models cover isolation
 * and binding. Models and brokers are declared before the services and listeners that hold
 * references to them, so they are destroyed after them.
 */
#include "framework/services/CommandService.h"

#include "framework/services/Installer.h"
#include "framework/services/MessageBrokerService.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

using namespace Tavrik::Services;
using Commands::IGameCommand;

struct Wallet
{
    int Gold = 0;
    int Kills = 0;
};

struct GoldMessage : IMessage
{
    static constexpr std::string_view TypeName = "GoldMessage";
    int Gold = 0;
};

struct AddGoldCommand : IGameCommand<Wallet>
{
    int Amount = 0;
    int Applied = 0;
    void Execute(Wallet& wallet, IMessageBrokerService& broker)
    {
        // The check comes before any change, so a refused amount leaves Gold and Applied as they
        // were and publishes nothing.
        if (Amount < 0)
            throw std::invalid_argument("negative gold");
        wallet.Gold += Amount;
        ++Applied;
        broker.Publish(GoldMessage{.Gold = wallet.Gold});
    }
};

// Adds no state: it is a second model type that can still be passed as Wallet&.
struct Purse : Wallet
{};

// Listens for gold and pays a kill bonus through the same service, nested inside the first command.
class Bonus
{
public:
    Bonus(IMessageBrokerService& broker, Commands::ICommandService<Wallet>& commands, Wallet& wallet)
        : _commands(commands)
        , _wallet(wallet)
    {
        broker.Subscribe<GoldMessage>({this, &Bonus::OnGold});
    }
    const Engine::LifetimeToken& Lifetime() const { return _lifetime; }
    std::vector<int> Seen;

private:
    void OnGold(const GoldMessage& message)
    {
        Seen.push_back(message.Gold);
        // The post-increment pays on the first message alone. The bonus command publishes again
        // and re-enters this method, where Kills is already 1, so the recursion stops there.
        if (_wallet.Kills++ == 0)
            _commands.ExecuteCommand(AddGoldCommand{.Amount = 5});
    }

    Engine::LifetimeToken _lifetime;
    Commands::ICommandService<Wallet>& _commands;
    Wallet& _wallet;
};

TEST(CommandService, RunsNestedCommandsBeforeTheOuterCallReturns)
{
    Wallet wallet;
    MessageBrokerService broker;
    CommandService<Wallet> commands(wallet, broker);
    Bonus bonus(broker, commands, wallet);

    AddGoldCommand command{.Amount = 10};
    commands.ExecuteCommand(command);
    // 10 is added and published, the listener adds 5 and hears 15, and then the outer call returns
    // with 15 in the wallet.
    EXPECT_EQ(wallet.Gold, 15);
    EXPECT_EQ(bonus.Seen, (std::vector<int>{10, 15}));
    // The service ran its own copy.
    EXPECT_EQ(command.Applied, 0);
}

TEST(CommandService, AFailingCommandLeavesTheServiceUsable)
{
    Wallet wallet;
    MessageBrokerService broker;
    CommandService<Wallet> commands(wallet, broker);
    EXPECT_THROW(commands.ExecuteCommand(AddGoldCommand{.Amount = -1}), std::invalid_argument);
    commands.ExecuteCommand(AddGoldCommand{.Amount = 3});
    EXPECT_EQ(wallet.Gold, 3);
}

TEST(CommandService, ServicesOverOneModelClassStayApart)
{
    Purse battle, preview;
    MessageBrokerService battleBroker, previewBroker;
    CommandService<Purse> battleCommands(battle, battleBroker);
    CommandService<Purse> previewCommands(preview, previewBroker);
    int battleMessages = 0;
    Engine::LifetimeToken listener;
    // Listens on the battle broker alone, so a count of 0 after the preview command shows that the
    // preview service published elsewhere.
    battleBroker.Subscribe<GoldMessage>({Engine::OwnerRef(listener), [&](const GoldMessage&) { ++battleMessages; }});

    // A command written for the base model runs against the derived one.
    previewCommands.ExecuteCommand(AddGoldCommand{.Amount = 7});
    EXPECT_EQ(preview.Gold, 7);
    EXPECT_EQ(battle.Gold, 0);
    EXPECT_EQ(battleMessages, 0);
    battleCommands.ExecuteCommand(AddGoldCommand{.Amount = 1});
    EXPECT_EQ(battleMessages, 1);
}

TEST(CommandService, EachModelsServiceIsBoundUnderItsOwnInterface)
{
    Wallet wallet;
    Purse purse;
    MessageBrokerService broker;
    Installer installer;
    auto walletCommands = std::make_shared<CommandService<Wallet>>(wallet, broker);
    auto purseCommands = std::make_shared<CommandService<Purse>>(purse, broker);
    installer.Bind<Commands::ICommandService<Wallet>>(walletCommands);
    // Both keys come from one template but are different types, so this is not a duplicate
    // binding.
    installer.Bind<Commands::ICommandService<Purse>>(purseCommands);

    installer.Resolve<Commands::ICommandService<Wallet>>()->ExecuteCommand(AddGoldCommand{.Amount = 3});
    EXPECT_EQ(wallet.Gold, 3);
    EXPECT_EQ(purse.Gold, 0);
    EXPECT_EQ(installer.Resolve<Commands::ICommandService<Purse>>(), purseCommands);
}

} // namespace
