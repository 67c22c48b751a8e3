#include "game/data/commands/DamageEnemyCommand.h"

#include "engine/core/Numbers.h"
#include "game/data/messages/BattleMessages.h"
#include "game/data/models/EnemyModel.h"

#include <algorithm>

namespace Quellmark {

void DamageEnemyCommand::Execute(GameSessionModel&, Tavrik::Services::IMessageBrokerService& messageBroker) const
{
    if (!Target)
        return;
    // Kept alive past the hit-point change and the publish, either of which may let the enemy go.
    const std::shared_ptr<EnemyModel> target = Target;
    const std::int64_t remaining = std::max<std::int64_t>(0, Engine::SaturatingSub(target->CurrentHp.Value(), Damage));
    target->CurrentHp.SetValue(remaining);
    if (remaining > 0)
        return;
    target->IsAlive.SetValue(false);
    if (!target->IsRewardClaimed)
        messageBroker.PublishSafe(EnemyDiedMessage::From(*target, true));
}

} // namespace Quellmark
