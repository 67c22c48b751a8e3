/*
 * Declares the request objects that change a wallet balance, in pairs of one add and one spend per
 * currency. What the structs add to their base is an amount; the wallet and the message broker
 * reach them as arguments of Execute, so a command can be built before either is at hand. Execute
 * is const, so running a command leaves its Amount as it was. Fields and signatures are the same
 * throughout, which makes the type name the one thing that tells which balance a command is for. A
 * new currency needs both structs and a definition for both Execute methods.
 */
#pragma once

#include "framework/services/Commands/ICommandService.h"

#include <cstdint>

// The add and spend commands of the thirteen wallet currencies. Each changes one balance, saves the wallet
// and publishes the currency's change message. An add is not checked: a negative amount lowers the
// balance. A spend that the balance cannot cover does nothing at all, so callers test the balance first.

namespace Quellmark {

// A forward declaration is enough, as the header uses WalletModel just as a template argument and
// behind a reference. Code that reaches into the wallet, such as an Execute body, needs the full
// class and has to include its header itself.
class WalletModel;

// The template argument names the model that Execute receives, which ties the command to the
// wallet.
struct AddGoldCommand : Tavrik::Services::Commands::IGameCommand<WalletModel>
{
    // Starts at 0, so a command whose sender sets no amount holds a defined value and not an
    // indeterminate one. The type is signed and the struct rejects nothing, so a negative value
    // can be stored here.
    std::int32_t Amount = 0;

    // Both arguments come by reference: there is no null case to handle, but the caller must keep
    // them alive for the length of the call.
    void Execute(WalletModel& wallet, Tavrik::Services::IMessageBrokerService& messageBroker) const;
};

// A spend is a type of its own and not an add with the sign turned, since the test against the
// balance belongs to the spend. With a balance of 50, a spend of 80 leaves 50, while an add of -80
// is not held back by that test.
struct SpendGoldCommand : Tavrik::Services::Commands::IGameCommand<WalletModel>
{
    std::int32_t Amount = 0;

    // Returns nothing, so the call itself does not tell the sender whether the spend went through.
    void Execute(WalletModel& wallet, Tavrik::Services::IMessageBrokerService& messageBroker) const;
};

struct AddGemCommand : Tavrik::Services::Commands::IGameCommand<WalletModel>
{
    std::int32_t Amount = 0;

    void Execute(WalletModel& wallet, Tavrik::Services::IMessageBrokerService& messageBroker) const;
};

struct SpendGemCommand : Tavrik::Services::Commands::IGameCommand<WalletModel>
{
    std::int32_t Amount = 0;

    void Execute(WalletModel& wallet, Tavrik::Services::IMessageBrokerService& messageBroker) const;
};

struct AddRelicKeyCommand : Tavrik::Services::Commands::IGameCommand<WalletModel>
{
    std::int32_t Amount = 0;

    void Execute(WalletModel& wallet, Tavrik::Services::IMessageBrokerService& messageBroker) const;
};

struct SpendRelicKeyCommand : Tavrik::Services::Commands::IGameCommand<WalletModel>
{
    std::int32_t Amount = 0;

    void Execute(WalletModel& wallet, Tavrik::Services::IMessageBrokerService& messageBroker) const;
};

struct AddUnidentifiedSkillCommand : Tavrik::Services::Commands::IGameCommand<WalletModel>
{
    std::int32_t Amount = 0;

    void Execute(WalletModel& wallet, Tavrik::Services::IMessageBrokerService& messageBroker) const;
};

struct SpendUnidentifiedSkillCommand : Tavrik::Services::Commands::IGameCommand<WalletModel>
{
    std::int32_t Amount = 0;

    void Execute(WalletModel& wallet, Tavrik::Services::IMessageBrokerService& messageBroker) const;
};

struct AddReinforcementStoneCommand : Tavrik::Services::Commands::IGameCommand<WalletModel>
{
    std::int32_t Amount = 0;

    void Execute(WalletModel& wallet, Tavrik::Services::IMessageBrokerService& messageBroker) const;
};

struct SpendReinforcementStoneCommand : Tavrik::Services::Commands::IGameCommand<WalletModel>
{
    std::int32_t Amount = 0;

    void Execute(WalletModel& wallet, Tavrik::Services::IMessageBrokerService& messageBroker) const;
};

struct AddResearchResetCommand : Tavrik::Services::Commands::IGameCommand<WalletModel>
{
    std::int32_t Amount = 0;

    void Execute(WalletModel& wallet, Tavrik::Services::IMessageBrokerService& messageBroker) const;
};

struct SpendResearchResetCommand : Tavrik::Services::Commands::IGameCommand<WalletModel>
{
    std::int32_t Amount = 0;

    void Execute(WalletModel& wallet, Tavrik::Services::IMessageBrokerService& messageBroker) const;
};

struct AddResonanceStoneCommand : Tavrik::Services::Commands::IGameCommand<WalletModel>
{
    std::int32_t Amount = 0;

    void Execute(WalletModel& wallet, Tavrik::Services::IMessageBrokerService& messageBroker) const;
};

struct SpendResonanceStoneCommand : Tavrik::Services::Commands::IGameCommand<WalletModel>
{
    std::int32_t Amount = 0;

    void Execute(WalletModel& wallet, Tavrik::Services::IMessageBrokerService& messageBroker) const;
};

struct AddSkinRankUpStoneCommand : Tavrik::Services::Commands::IGameCommand<WalletModel>
{
    std::int32_t Amount = 0;

    void Execute(WalletModel& wallet, Tavrik::Services::IMessageBrokerService& messageBroker) const;
};

struct SpendSkinRankUpStoneCommand : Tavrik::Services::Commands::IGameCommand<WalletModel>
{
    std::int32_t Amount = 0;

    void Execute(WalletModel& wallet, Tavrik::Services::IMessageBrokerService& messageBroker) const;
};

// Differs from AddSkinRankUpStoneCommand by the last word of its name. The two have the same
// fields, so picking the wrong one still compiles.
struct AddSkinRankUpStoneWeaponCommand : Tavrik::Services::Commands::IGameCommand<WalletModel>
{
    std::int32_t Amount = 0;

    void Execute(WalletModel& wallet, Tavrik::Services::IMessageBrokerService& messageBroker) const;
};

struct SpendSkinRankUpStoneWeaponCommand : Tavrik::Services::Commands::IGameCommand<WalletModel>
{
    std::int32_t Amount = 0;

    void Execute(WalletModel& wallet, Tavrik::Services::IMessageBrokerService& messageBroker) const;
};

struct AddSkinPassTokenCommand : Tavrik::Services::Commands::IGameCommand<WalletModel>
{
    std::int32_t Amount = 0;

    void Execute(WalletModel& wallet, Tavrik::Services::IMessageBrokerService& messageBroker) const;
};

struct SpendSkinPassTokenCommand : Tavrik::Services::Commands::IGameCommand<WalletModel>
{
    std::int32_t Amount = 0;

    void Execute(WalletModel& wallet, Tavrik::Services::IMessageBrokerService& messageBroker) const;
};

struct AddArkCoreCommand : Tavrik::Services::Commands::IGameCommand<WalletModel>
{
    std::int32_t Amount = 0;

    void Execute(WalletModel& wallet, Tavrik::Services::IMessageBrokerService& messageBroker) const;
};

struct SpendArkCoreCommand : Tavrik::Services::Commands::IGameCommand<WalletModel>
{
    std::int32_t Amount = 0;

    void Execute(WalletModel& wallet, Tavrik::Services::IMessageBrokerService& messageBroker) const;
};

struct AddTraitRerollCommand : Tavrik::Services::Commands::IGameCommand<WalletModel>
{
    std::int32_t Amount = 0;

    void Execute(WalletModel& wallet, Tavrik::Services::IMessageBrokerService& messageBroker) const;
};

struct SpendTraitRerollCommand : Tavrik::Services::Commands::IGameCommand<WalletModel>
{
    std::int32_t Amount = 0;

    void Execute(WalletModel& wallet, Tavrik::Services::IMessageBrokerService& messageBroker) const;
};

// A separate type from AddTraitRerollCommand with the same fields; there is no flag that turns one
// into the other, so the sender chooses the currency by choosing the type.
struct AddTraitRerollPremiumCommand : Tavrik::Services::Commands::IGameCommand<WalletModel>
{
    std::int32_t Amount = 0;

    void Execute(WalletModel& wallet, Tavrik::Services::IMessageBrokerService& messageBroker) const;
};

struct SpendTraitRerollPremiumCommand : Tavrik::Services::Commands::IGameCommand<WalletModel>
{
    std::int32_t Amount = 0;

    void Execute(WalletModel& wallet, Tavrik::Services::IMessageBrokerService& messageBroker) const;
};

} // namespace Quellmark
