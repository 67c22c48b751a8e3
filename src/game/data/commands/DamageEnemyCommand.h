#pragma once

#include "framework/services/Commands/ICommandService.h"

#include <cstdint>
#include <memory>

namespace Quellmark {

class EnemyModel;
class GameSessionModel;

// Lowers an enemy's hit points; the hit that takes the last point kills it and publishes its death,
// unless mind control already claimed its reward. Callers execute it only on a living target. The
// target is held for the whole command, since a death handler may release the enemy's view.
struct DamageEnemyCommand : Tavrik::Services::Commands::IGameCommand<GameSessionModel>
{
    std::shared_ptr<EnemyModel> Target{};
    std::int64_t Damage = 0;

    void Execute(GameSessionModel& model, Tavrik::Services::IMessageBrokerService& messageBroker) const;
};

} // namespace Quellmark
