#pragma once

#include "game/battle/core/IDisposable.h"
#include "game/battle/debuffs/ISkillCooldownFreezeService.h"
#include "game/battle/debuffs/TimedPlayerLock.h"

namespace Quellmark {

class IGameSessionModel;

// Stops the held skills' cooldowns for a while after the nuke whale's pulse. The lock is the bunker model's
// `IsSkillCooldownFrozen` flag, which its readers watch.
class SkillCooldownFreezeService final : public ISkillCooldownFreezeService, public IDisposable
{
public:
    SkillCooldownFreezeService(IGameSessionModel& gameSession, Tavrik::Services::ITickService& tickService);

    void Apply(float duration) override;
    void Reset() override;
    void Dispose() override;

private:
    TimedPlayerLock _lock;
};

} // namespace Quellmark
