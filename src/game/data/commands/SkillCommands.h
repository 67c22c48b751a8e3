#pragma once

#include "engine/core/Vector2.h"
#include "framework/services/Commands/ICommandService.h"
#include "game/data/types/CombatTypes.h"
#include "game/data/types/SkillId.h"

#include <cstdint>

// The battle-session commands that write the run's skill inventory: acquiring, merging and the draw count.
// None of them tests capacity; the draw and craft services do before they acquire.

namespace Quellmark {

class GameSessionModel;

// Adds one copy. A copy of a skill that is cooling down leaves its cooldown running.
struct AcquireSkillCommand : Tavrik::Services::Commands::IGameCommand<GameSessionModel>
{
    Quellmark::SkillId SkillId{};
    std::int32_t SkillConfigId = 0;
    float MaxCooldown = 0.0f;
    SkillAcquireSource Source = SkillAcquireSource::Gacha;
    Engine::Vector2 WorldOrigin{};

    void Execute(GameSessionModel& model, Tavrik::Services::IMessageBrokerService& messageBroker) const;
};

// Takes the merged copies of the source away; the result is added when its trail arrives.
struct MergeSkillCommand : Tavrik::Services::Commands::IGameCommand<GameSessionModel>
{
    SkillId SourceSkillId{};
    SkillId ResultSkillId{};
    std::int32_t ResultSkillConfigId = 0;
    std::int32_t MergeCount = 0;

    void Execute(GameSessionModel& model, Tavrik::Services::IMessageBrokerService& messageBroker) const;
};

// Adds the result of a merge, ready to fire at once.
struct AddMergedSkillCommand : Tavrik::Services::Commands::IGameCommand<GameSessionModel>
{
    SkillId ResultSkillId{};
    float ResultMaxCooldown = 0.0f;

    void Execute(GameSessionModel& model, Tavrik::Services::IMessageBrokerService& messageBroker) const;
};

// Takes the merged copies of a grade-6 skill away, as a merge does.
struct OmegaStackMergeCommand : Tavrik::Services::Commands::IGameCommand<GameSessionModel>
{
    Quellmark::SkillId SkillId{};
    std::int32_t MergeCount = 0;

    void Execute(GameSessionModel& model, Tavrik::Services::IMessageBrokerService& messageBroker) const;
};

struct IncrementGachaCountCommand : Tavrik::Services::Commands::IGameCommand<GameSessionModel>
{
    void Execute(GameSessionModel& model, Tavrik::Services::IMessageBrokerService& messageBroker) const;
};

} // namespace Quellmark
