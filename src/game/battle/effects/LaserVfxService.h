#pragma once

#include "engine/scene/Handle.h"
#include "game/battle/effects/ILaserVfxService.h"
#include "game/contracts/GameForward.h"
#include "game/contracts/battle/ICombatSessionCleanup.h"

#include <string_view>
#include <vector>

namespace Quellmark {

class LaserLineFacade;

// Fires the short laser lines of the battle from the laser pool and hands each back when its time is
// up. Lines that patterns take from the pool themselves are theirs to return.
class LaserVfxService final : public ILaserVfxService, public ICombatSessionCleanup
{
public:
    static constexpr std::size_t InitialActiveCapacity = 8;
    static constexpr float DefaultDuration = 0.3f;
    static constexpr std::string_view PrefabKey = "Prefabs/LaserLineVFX";

    explicit LaserVfxService(IPrefabPool<LaserLineFacade>& laserPool);

    // Fails with the pool's error when no line template is registered.
    void SpawnLaser(Engine::Vector2 start, Engine::Vector2 direction, float length) override;
    void Update(float deltaTime) override;
    void DespawnAll() override;

    void CleanupSession() override { DespawnAll(); }
    std::string_view CleanupName() const override { return "LaserVfxService"; }

    std::size_t ActiveCount() const { return _activeLasers.size(); }

private:
    IPrefabPool<LaserLineFacade>& _laserPool;
    std::vector<Engine::Handle<LaserLineFacade>> _activeLasers;
};

} // namespace Quellmark
