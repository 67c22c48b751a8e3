#pragma once

#include "game/battle/core/IDisposable.h"
#include "game/battle/debuffs/IHealBanService.h"
#include "game/battle/debuffs/TimedPlayerLock.h"

namespace Quellmark {

class IGameSessionModel;

// Blocks every heal of the bunker for a while after a lava projectile hits it. The lock is the bunker model's
// `IsHealBanned` flag, which its readers watch.
class HealBanService final : public IHealBanService, public IDisposable
{
public:
    HealBanService(IGameSessionModel& gameSession, Tavrik::Services::ITickService& tickService);

    void Apply(float duration) override;
    void Reset() override;
    void Dispose() override;

private:
    TimedPlayerLock _lock;
};

} // namespace Quellmark
