#pragma once

#include "game/battle/bosses/IZaradavevoBossService.h"
#include "game/contracts/GameForward.h"

#include <cstdint>
#include <memory>
#include <unordered_map>

namespace Quellmark {

class IEnemyProjectileService;
struct BossSkillConfig;

// The zaradavevo walks in like any enemy, but once in range it stands and, in a cycle, waits, charges
// with a glow and hurls a lava ball at the bunker, whose hit also bans the bunker's healing for a
// while. Its wait shortens in three steps as it loses health; leaving its range cancels a charge. It
// stands only inside the board it is given (the part of the view that no HUD covers), so that a boss
// coming in from the top walks on until the whole fight is in view.
class ZaradavevoBossService final : public IZaradavevoBossService
{
public:
    static constexpr float DefaultChargeDuration = 1.5f;

    struct LavaState
    {
        float CooldownRemaining = 0;
        bool IsCharging = false;
        float ChargeRemaining = 0;
        std::shared_ptr<Contracts::IAttachedEffect> ChargingVfx;
    };

    // Without the projectile service the boss still charges but throws nothing; without the effect
    // service it charges without its glow.
    ZaradavevoBossService(IEnemyProjectileService* enemyProjectileService, Contracts::IVfxService* vfxService);

    bool Tick(const Engine::Handle<EnemyFacade>& boss, float deltaTime, Engine::Vector2 playerPosition,
              const Engine::Rect& onScreenRect) override;
    void OnEnemyDespawned(const Engine::Handle<EnemyFacade>& enemy) override;

    // The boss's record, or none before its first frame in range.
    const LavaState* FindState(std::int32_t instanceId) const;

    // The wait in force for the boss's health: the first, second or third cooldown of its row.
    static float ResolveCooldown(const EnemyFacade& boss, const BossSkillConfig& skill);

private:
    void StartCharge(const Engine::Handle<EnemyFacade>& boss, LavaState& state, const BossSkillConfig& skill);
    void FireLava(const Engine::Handle<EnemyFacade>& boss, const BossSkillConfig& skill,
                  Engine::Vector2 playerPosition);
    static void EndCharge(LavaState& state);

    IEnemyProjectileService* _enemyProjectileService;
    Contracts::IVfxService* _vfxService;
    std::unordered_map<std::int32_t, LavaState> _states;
};

} // namespace Quellmark
