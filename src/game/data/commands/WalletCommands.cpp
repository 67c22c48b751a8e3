/*
 * Runs the wallet's add and spend commands through two shared templates, so that every currency
 * keeps the same order: change the balance, save the wallet, publish the message. Each Execute
 * only pairs a balance with its message type. Nothing ties the two together at compile time, so a
 * wrong pair would build and announce the change under another currency.
 */
#include "game/data/commands/WalletCommands.h"

#include "engine/core/Numbers.h"
#include "game/data/messages/WalletMessages.h"
#include "game/data/models/WalletModel.h"

namespace Quellmark {
namespace {

using Broker = Tavrik::Services::IMessageBrokerService;

// Message must be an aggregate with NewAmount and Delta, declared in that order, as the designated
// initializers require. The balance must belong to the wallet passed beside it, since that is the
// one saved.
template <typename Message>
void Add(WalletModel& wallet, IWalletModel::Balance& balance, std::int32_t amount, Broker& messageBroker)
{
    // A sum beyond the numeric limit stops there instead of wrapping round to a negative balance.
    balance.SetValue(Engine::SaturatingAdd(balance.Value(), amount));
    wallet.Save();
    // NewAmount is read back from the balance and so shows a capped sum, while Delta stays the
    // amount requested.
    messageBroker.Publish(Message{.NewAmount = balance.Value(), .Delta = amount});
}

// Takes the amount only when the balance covers it in full; there is no partial spend. With 100
// held, spending 30 leaves 70 and publishes a Delta of -30. With 20 held, the same spend changes,
// saves and publishes nothing.
template <typename Message>
void Spend(WalletModel& wallet, IWalletModel::Balance& balance, std::int32_t amount, Broker& messageBroker)
{
    // The refusal is silent, so a caller that must know the outcome has to compare the balance
    // itself or wait for the message.
    if (balance.Value() < amount)
        return;
    balance.SetValue(Engine::SaturatingSub(balance.Value(), amount));
    wallet.Save();
    // The sign is flipped so that listeners can read gains and losses from one field.
    messageBroker.Publish(Message{.NewAmount = balance.Value(), .Delta = Engine::SaturatingSub(0, amount)});
}

} // namespace

void AddGoldCommand::Execute(WalletModel& wallet, Broker& messageBroker) const
{
    // The message type is named explicitly because it appears in none of the arguments and cannot
    // be deduced.
    Add<GoldChangedMessage>(wallet, wallet.Gold(), Amount, messageBroker);
}

void SpendGoldCommand::Execute(WalletModel& wallet, Broker& messageBroker) const
{
    Spend<GoldChangedMessage>(wallet, wallet.Gold(), Amount, messageBroker);
}

void AddGemCommand::Execute(WalletModel& wallet, Broker& messageBroker) const
{
    Add<GemChangedMessage>(wallet, wallet.Gem(), Amount, messageBroker);
}

void SpendGemCommand::Execute(WalletModel& wallet, Broker& messageBroker) const
{
    Spend<GemChangedMessage>(wallet, wallet.Gem(), Amount, messageBroker);
}

void AddRelicKeyCommand::Execute(WalletModel& wallet, Broker& messageBroker) const
{
    Add<RelicKeyChangedMessage>(wallet, wallet.RelicKey(), Amount, messageBroker);
}

void SpendRelicKeyCommand::Execute(WalletModel& wallet, Broker& messageBroker) const
{
    Spend<RelicKeyChangedMessage>(wallet, wallet.RelicKey(), Amount, messageBroker);
}

void AddUnidentifiedSkillCommand::Execute(WalletModel& wallet, Broker& messageBroker) const
{
    // This changes a balance in the wallet only; the skill inventory of the battle session is not
    // touched.
    Add<UnidentifiedSkillChangedMessage>(wallet, wallet.UnidentifiedSkill(), Amount, messageBroker);
}

void SpendUnidentifiedSkillCommand::Execute(WalletModel& wallet, Broker& messageBroker) const
{
    Spend<UnidentifiedSkillChangedMessage>(wallet, wallet.UnidentifiedSkill(), Amount, messageBroker);
}

void AddReinforcementStoneCommand::Execute(WalletModel& wallet, Broker& messageBroker) const
{
    Add<ReinforcementStoneChangedMessage>(wallet, wallet.ReinforcementStone(), Amount, messageBroker);
}

void SpendReinforcementStoneCommand::Execute(WalletModel& wallet, Broker& messageBroker) const
{
    Spend<ReinforcementStoneChangedMessage>(wallet, wallet.ReinforcementStone(), Amount, messageBroker);
}

void AddResearchResetCommand::Execute(WalletModel& wallet, Broker& messageBroker) const
{
    Add<ResearchResetChangedMessage>(wallet, wallet.ResearchReset(), Amount, messageBroker);
}

void SpendResearchResetCommand::Execute(WalletModel& wallet, Broker& messageBroker) const
{
    Spend<ResearchResetChangedMessage>(wallet, wallet.ResearchReset(), Amount, messageBroker);
}

void AddResonanceStoneCommand::Execute(WalletModel& wallet, Broker& messageBroker) const
{
    Add<ResonanceStoneChangedMessage>(wallet, wallet.ResonanceStone(), Amount, messageBroker);
}

void SpendResonanceStoneCommand::Execute(WalletModel& wallet, Broker& messageBroker) const
{
    Spend<ResonanceStoneChangedMessage>(wallet, wallet.ResonanceStone(), Amount, messageBroker);
}

void AddSkinRankUpStoneCommand::Execute(WalletModel& wallet, Broker& messageBroker) const
{
    // SkinRankUpStone and SkinRankUpStoneWeapon are separate balances with separate messages.
    // Their names differ by one word, so keep the accessor and the message type matched when
    // editing either pair.
    Add<SkinRankUpStoneChangedMessage>(wallet, wallet.SkinRankUpStone(), Amount, messageBroker);
}

void SpendSkinRankUpStoneCommand::Execute(WalletModel& wallet, Broker& messageBroker) const
{
    Spend<SkinRankUpStoneChangedMessage>(wallet, wallet.SkinRankUpStone(), Amount, messageBroker);
}

void AddSkinRankUpStoneWeaponCommand::Execute(WalletModel& wallet, Broker& messageBroker) const
{
    Add<SkinRankUpStoneWeaponChangedMessage>(wallet, wallet.SkinRankUpStoneWeapon(), Amount, messageBroker);
}

void SpendSkinRankUpStoneWeaponCommand::Execute(WalletModel& wallet, Broker& messageBroker) const
{
    // Checks and lowers the weapon balance alone; a shortfall is not made up from SkinRankUpStone.
    Spend<SkinRankUpStoneWeaponChangedMessage>(wallet, wallet.SkinRankUpStoneWeapon(), Amount, messageBroker);
}

void AddSkinPassTokenCommand::Execute(WalletModel& wallet, Broker& messageBroker) const
{
    Add<SkinPassTokenChangedMessage>(wallet, wallet.SkinPassToken(), Amount, messageBroker);
}

void SpendSkinPassTokenCommand::Execute(WalletModel& wallet, Broker& messageBroker) const
{
    Spend<SkinPassTokenChangedMessage>(wallet, wallet.SkinPassToken(), Amount, messageBroker);
}

void AddArkCoreCommand::Execute(WalletModel& wallet, Broker& messageBroker) const
{
    Add<ArkCoreChangedMessage>(wallet, wallet.ArkCore(), Amount, messageBroker);
}

void SpendArkCoreCommand::Execute(WalletModel& wallet, Broker& messageBroker) const
{
    Spend<ArkCoreChangedMessage>(wallet, wallet.ArkCore(), Amount, messageBroker);
}

void AddTraitRerollCommand::Execute(WalletModel& wallet, Broker& messageBroker) const
{
    // The plain and the premium reroll are counted apart, each with its own message, so a listener
    // to one hears nothing of the other.
    Add<TraitRerollChangedMessage>(wallet, wallet.TraitReroll(), Amount, messageBroker);
}

void SpendTraitRerollCommand::Execute(WalletModel& wallet, Broker& messageBroker) const
{
    Spend<TraitRerollChangedMessage>(wallet, wallet.TraitReroll(), Amount, messageBroker);
}

void AddTraitRerollPremiumCommand::Execute(WalletModel& wallet, Broker& messageBroker) const
{
    Add<TraitRerollPremiumChangedMessage>(wallet, wallet.TraitRerollPremium(), Amount, messageBroker);
}

void SpendTraitRerollPremiumCommand::Execute(WalletModel& wallet, Broker& messageBroker) const
{
    // A shortfall here ends the spend, even when plain rerolls are left.
    Spend<TraitRerollPremiumChangedMessage>(wallet, wallet.TraitRerollPremium(), Amount, messageBroker);
}

} // namespace Quellmark
