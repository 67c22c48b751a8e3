#pragma once

#include "engine/core/Vector2.h"
#include "framework/services/Commands/ICommandService.h"
#include "game/data/models/StatModifier.h"

#include <cstdint>
#include <string>

// The battle-session commands that write the bunker: its hit points, shields, minerals, gas and attack
// power modifiers. Nothing they change is saved.

namespace Quellmark {

class GameSessionModel;

// A hit on the bunker. A shield layer takes a whole hit; the hit that brings the hit points to 0 fells it.
struct DamagePlayerCommand : Tavrik::Services::Commands::IGameCommand<GameSessionModel>
{
    std::int32_t Damage = 0;
    Engine::Vector2 AttackerPosition{};
    bool IsSelfDestruct = false;

    void Execute(GameSessionModel& model, Tavrik::Services::IMessageBrokerService& messageBroker) const;
};

// Heals up to the heal cap, unless healing is banned.
struct HealPlayerCommand : Tavrik::Services::Commands::IGameCommand<GameSessionModel>
{
    std::int32_t Amount = 0;

    void Execute(GameSessionModel& model, Tavrik::Services::IMessageBrokerService& messageBroker) const;
};

// Replaces the shield count; it does not add.
struct SetBunkerShieldCommand : Tavrik::Services::Commands::IGameCommand<GameSessionModel>
{
    std::int32_t ShieldLayers = 0;

    void Execute(GameSessionModel& model, Tavrik::Services::IMessageBrokerService& messageBroker) const;
};

struct AddMineralCommand : Tavrik::Services::Commands::IGameCommand<GameSessionModel>
{
    std::int32_t Amount = 0;

    void Execute(GameSessionModel& model, Tavrik::Services::IMessageBrokerService& messageBroker) const;
};

// Does nothing, and publishes nothing, when the minerals cannot cover the amount.
struct SpendMineralCommand : Tavrik::Services::Commands::IGameCommand<GameSessionModel>
{
    std::int32_t Amount = 0;

    void Execute(GameSessionModel& model, Tavrik::Services::IMessageBrokerService& messageBroker) const;
};

struct AddGasCommand : Tavrik::Services::Commands::IGameCommand<GameSessionModel>
{
    std::int32_t Amount = 0;

    void Execute(GameSessionModel& model, Tavrik::Services::IMessageBrokerService& messageBroker) const;
};

// Does nothing, and publishes nothing, when the gas cannot cover the amount.
struct SpendGasCommand : Tavrik::Services::Commands::IGameCommand<GameSessionModel>
{
    std::int32_t Amount = 0;

    void Execute(GameSessionModel& model, Tavrik::Services::IMessageBrokerService& messageBroker) const;
};

struct AddAttackPowerModifierCommand : Tavrik::Services::Commands::IGameCommand<GameSessionModel>
{
    StatModifier Modifier{};

    void Execute(GameSessionModel& model, Tavrik::Services::IMessageBrokerService& messageBroker) const;
};

// Removes every modifier of the source; publishes only when one was removed.
struct RemoveAttackPowerModifierCommand : Tavrik::Services::Commands::IGameCommand<GameSessionModel>
{
    std::string Source{};

    void Execute(GameSessionModel& model, Tavrik::Services::IMessageBrokerService& messageBroker) const;
};

} // namespace Quellmark
