/*
 * Applies one change to a profile-side model per command and then announces it through the broker
 * where a message exists. The currency, stamina and experience commands change the value with
 * saturating arithmetic, save, and only then publish, so a handler that reads the model finds the
 * new value. The nickname and cosmetic commands call no Save here and leave that to the model's
 * own methods.
 */
#include "game/data/commands/ProfileCommands.h"

#include "engine/core/DateTime.h"
#include "engine/core/Numbers.h"
#include "game/data/messages/ProgressionMessages.h"
#include "game/data/messages/WalletMessages.h"
#include "game/data/models/ArkWalletModel.h"
#include "game/data/models/ProfileCosmeticModel.h"
#include "game/data/models/StaminaModel.h"
#include "game/data/models/UserProfileModel.h"

namespace Quellmark {

using Broker = Tavrik::Services::IMessageBrokerService;

void AddArkCurrencyCommand::Execute(ArkWalletModel& model, Broker& messageBroker) const
{
    auto& balance = model.Field(Type);
    // Delta repeats the requested Amount even when the sum stops at the numeric limit, so
    // NewAmount is the figure to display.
    balance.SetValue(Engine::SaturatingAdd(balance.Value(), Amount));
    model.Save();
    messageBroker.Publish(ArkCurrencyChangedMessage{.Type = Type, .NewAmount = balance.Value(), .Delta = Amount});
}

void AddStaminaCommand::Execute(StaminaModel& model, Broker& messageBroker) const
{
    model.Current().SetValue(Engine::SaturatingAdd(model.Current().Value(), Amount));
    // Restarted before Save, so that the save comes after both changes.
    model.ResetRecoveryTimestamp();
    model.Save();
    messageBroker.Publish(StaminaChangedMessage{.NewAmount = model.Current().Value(), .Delta = Amount});
}

void SpendStaminaCommand::Execute(StaminaModel& model, Broker& messageBroker) const
{
    // Tested before anything is written, so a refused spend leaves the recovery interval running
    // too. An exact match passes: 5 stamina covers an Amount of 5 and ends at 0.
    if (model.Current().Value() < Amount)
        return;
    model.Current().SetValue(Engine::SaturatingSub(model.Current().Value(), Amount));
    model.ResetRecoveryTimestamp();
    model.Save();
    // Delta is the negated Amount, so spending 5 reports -5. The saturating form is used because a
    // plain minus overflows for the lowest 32-bit value.
    messageBroker.Publish(
        StaminaChangedMessage{.NewAmount = model.Current().Value(), .Delta = Engine::SaturatingSub(0, Amount)});
}

void AddExperienceCommand::Execute(UserProfileModel& model, Broker& messageBroker) const
{
    model.Experience().SetValue(Engine::SaturatingAdd(model.Experience().Value(), Amount));
    // Runs before Save and before the message, so both carry the experience as the level-up left
    // it.
    const bool levelled = model.TryLevelUp();
    model.Save();
    messageBroker.Publish(ExperienceChangedMessage{.NewAmount = model.Experience().Value(), .Delta = Amount});
    // At most one message goes out per command, after the experience message; it carries the final
    // level, even when several were gained.
    if (levelled)
        messageBroker.Publish(LevelUpMessage{.NewLevel = model.Level().Value()});
}

void ChangeNicknameCommand::Execute(UserProfileModel& model, Broker& messageBroker) const
{
    model.ApplyServerProfile(NewNickname, ServerChangeCount);
    messageBroker.Publish(NicknameChangedMessage{.NewNickname = NewNickname});
}

void EquipProfileFrameCommand::Execute(ProfileCosmeticModel& model, Broker&) const
{
    model.SetEquippedFrame(Id);
}

void EquipProfileIconCommand::Execute(ProfileCosmeticModel& model, Broker&) const
{
    model.SetEquippedIcon(Id);
}

void GrantProfileFrameCommand::Execute(ProfileCosmeticModel& model, Broker& messageBroker) const
{
    // A grant for which AddOwnedFrame returns false stays silent; a true result shares the message
    // of the frame effects.
    if (model.AddOwnedFrame(Id))
        messageBroker.Publish(ProfileFrameEffectChangedMessage{});
}

void GrantProfileFrameEffectCommand::Execute(ProfileCosmeticModel& model, Broker& messageBroker) const
{
    if (model.GrantFrameEffect(Id, Engine::DateTime::FromBinary(ExpiryUtcBinary)))
        messageBroker.Publish(ProfileFrameEffectChangedMessage{});
}

void GrantProfileIconCommand::Execute(ProfileCosmeticModel& model, Broker&) const
{
    model.AddOwnedIcon(Id);
}

void SweepExpiredFrameEffectsCommand::Execute(ProfileCosmeticModel& model, Broker& messageBroker) const
{
    // One message covers the whole sweep, however many effects were removed; an empty result sends
    // none.
    if (!model.RemoveExpiredFrameEffects().empty())
        messageBroker.Publish(ProfileFrameEffectChangedMessage{});
}

} // namespace Quellmark
