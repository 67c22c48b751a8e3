/*
 * Changes the bunker's battle state and publishes the result, with no save step. A hit passes a
 * fixed series of tests, and the first that applies ends it: already dead, invincible, shielded,
 * and last the hit points. Minerals and gas share one pattern, an unconditional add and a spend
 * that first checks the balance. Values are written before their message goes out, so handlers
 * find the new state in the model.
 */
#include "game/data/commands/SessionCommands.h"

#include "engine/core/Numbers.h"
#include "game/data/messages/BattleMessages.h"
#include "game/data/messages/WalletMessages.h"
#include "game/data/models/GameSessionModel.h"

#include <algorithm>

namespace Quellmark {

// With 10 hit points and 1 shield, a first hit of 15 uses up the shield and leaves the 10 points.
// A second hit of 15 gives -5, which is raised to 0, and publishes the damage and then the death.
void DamagePlayerCommand::Execute(GameSessionModel& model, Tavrik::Services::IMessageBrokerService& messageBroker) const
{
    PlayerModel& player = model.Player();
    // Hits after death end here, so they cannot publish the death a second time.
    if (!player.IsAlive.Value())
        return;
    // Tested before the shields, so a blocked hit costs no layer. The message still carries the
    // full Damage beside unchanged hit points, so handlers must look at IsInvincibleBlocked before
    // they treat it as a loss.
    if (player.IsInvincible)
    {
        messageBroker.Publish(PlayerDamagedMessage{
            .Damage = Damage,
            .RemainingHp = player.CurrentHp.Value(),
            .AttackerPosition = AttackerPosition,
            .IsInvincibleBlocked = true,
        });
        return;
    }
    if (player.ShieldCount.Value() > 0)
    {
        player.ShieldCount.SetValue(player.ShieldCount.Value() - 1);
        // An absorbed hit sends this message in place of PlayerDamagedMessage, so a listener that
        // counts hits needs both.
        messageBroker.Publish(BunkerShieldAbsorbedMessage{
            .AbsorbedDamage = Damage,
            .RemainingShields = player.ShieldCount.Value(),
            .AttackerPosition = AttackerPosition,
        });
        return;
    }

    const std::int32_t remaining = std::max(0, Engine::SaturatingSub(player.CurrentHp.Value(), Damage));
    player.CurrentHp.SetValue(remaining);
    // Damage is the size of the hit, not the points lost: 15 against 10 remaining points still
    // reports 15.
    messageBroker.Publish(PlayerDamagedMessage{
        .Damage = Damage,
        .RemainingHp = remaining,
        .AttackerPosition = AttackerPosition,
        .IsInvincibleBlocked = false,
    });
    if (remaining > 0)
        return;
    // Cleared before the death is published, so its handlers already see the player as dead.
    player.IsAlive.SetValue(false);
    messageBroker.PublishSafe(PlayerDiedMessage{
        .KilledBySelfDestruct = IsSelfDestruct,
        .KilledOnBossWave = model.Wave().IsBossWave,
    });
}

void HealPlayerCommand::Execute(GameSessionModel& model, Tavrik::Services::IMessageBrokerService& messageBroker) const
{
    PlayerModel& player = model.Player();
    if (player.IsHealBanned.Value())
        return;
    const std::int32_t cap = player.HealCapHp();
    const std::int32_t before = player.CurrentHp.Value();
    // Needed because the hit points may stand above the cap: at 90 with a cap of 80, the min below
    // would turn a heal into a loss of 10.
    if (before >= cap)
        return;
    // From 70 with a cap of 80, an Amount of 25 ends at 80, and the message reports the 10 gained,
    // not the 25 asked for.
    const std::int32_t after = std::min(cap, Engine::SaturatingAdd(before, Amount));
    player.CurrentHp.SetValue(after);
    messageBroker.Publish(PlayerHealedMessage{.HealAmount = after - before, .ResultHp = after});
}

void SetBunkerShieldCommand::Execute(GameSessionModel& model,
                                     Tavrik::Services::IMessageBrokerService& messageBroker) const
{
    auto& shields = model.Player().ShieldCount;
    // Read before the overwrite, since the message reports both the old and the new count.
    const std::int32_t previous = shields.Value();
    shields.SetValue(ShieldLayers);
    messageBroker.Publish(BunkerShieldAppliedMessage{.PreviousShields = previous, .CurrentShields = ShieldLayers});
}

void AddMineralCommand::Execute(GameSessionModel& model, Tavrik::Services::IMessageBrokerService& messageBroker) const
{
    auto& mineral = model.Player().Mineral;
    mineral.SetValue(Engine::SaturatingAdd(mineral.Value(), Amount));
    messageBroker.Publish(MineralChangedMessage{.NewAmount = mineral.Value(), .Delta = Amount});
}

void SpendMineralCommand::Execute(GameSessionModel& model, Tavrik::Services::IMessageBrokerService& messageBroker) const
{
    auto& mineral = model.Player().Mineral;
    // The test is strict, so 50 minerals cover an Amount of 50 and end at 0.
    if (mineral.Value() < Amount)
        return;
    mineral.SetValue(Engine::SaturatingSub(mineral.Value(), Amount));
    messageBroker.Publish(
        MineralChangedMessage{.NewAmount = mineral.Value(), .Delta = Engine::SaturatingSub(0, Amount)});
}

void AddGasCommand::Execute(GameSessionModel& model, Tavrik::Services::IMessageBrokerService& messageBroker) const
{
    auto& gas = model.Player().Gas;
    gas.SetValue(Engine::SaturatingAdd(gas.Value(), Amount));
    messageBroker.Publish(GasChangedMessage{.NewAmount = gas.Value(), .Delta = Amount});
}

void SpendGasCommand::Execute(GameSessionModel& model, Tavrik::Services::IMessageBrokerService& messageBroker) const
{
    auto& gas = model.Player().Gas;
    if (gas.Value() < Amount)
        return;
    // The check above keeps a positive Amount from taking the gas below 0.
    gas.SetValue(Engine::SaturatingSub(gas.Value(), Amount));
    messageBroker.Publish(GasChangedMessage{.NewAmount = gas.Value(), .Delta = Engine::SaturatingSub(0, Amount)});
}

void AddAttackPowerModifierCommand::Execute(GameSessionModel& model,
                                            Tavrik::Services::IMessageBrokerService& messageBroker) const
{
    PlayerModel& player = model.Player();
    player.AttackPowerModifiers.Add(Modifier);
    // The power is read after the Add, so that the message reports it with the new modifier in
    // place.
    messageBroker.Publish(AttackPowerChangedMessage{.NewValue = player.ComputedAttackPower.Value()});
}

void RemoveAttackPowerModifierCommand::Execute(GameSessionModel& model,
                                               Tavrik::Services::IMessageBrokerService& messageBroker) const
{
    PlayerModel& player = model.Player();
    // One message goes out however many modifiers the source had, with the power as it stands
    // after they are gone.
    if (player.AttackPowerModifiers.Remove(Source) > 0)
        messageBroker.Publish(AttackPowerChangedMessage{.NewValue = player.ComputedAttackPower.Value()});
}

} // namespace Quellmark
