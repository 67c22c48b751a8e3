#pragma once

#include "game/battle/enemies/IDebuffVfxService.h"
#include "game/data/types/CombatTypes.h"

#include <array>
#include <map>
#include <vector>

namespace Engine {
class ParticleSystem;
class SceneObject;
} // namespace Engine

namespace Quellmark {

namespace Contracts {
class IEffectQualityPolicy;
}
struct DebuffVfxPlacement;

// Keeps a looping effect on every enemy for each kind of debuff it suffers: sparks for a slow, stars
// for a stun, flames for a burn and so on. It follows no debuff event: every frame the spawner asks it
// to bring an enemy's effects in line with the enemy's debuff table, so they always match. Effects
// come from a small pool per kind, sit where the enemy's row places them and follow the enemy as its
// children; the effect quality level may hide the slow, stun and burn effects.
class DebuffVfxService final : public IDebuffVfxService
{
public:
    static constexpr std::size_t InitialPoolSize = 5;
    static constexpr std::size_t SlowIndex = 0;
    static constexpr std::size_t StunIndex = 1;
    static constexpr std::size_t BurnIndex = 2;
    static constexpr std::size_t FreezeIndex = 3;
    static constexpr std::size_t FrostbiteIndex = 4;
    static constexpr std::size_t BlindIndex = 5;
    static constexpr std::size_t ElectrocuteIndex = 6;
    static constexpr std::size_t ScorchIndex = 7;
    // The debuff of each kind, in kind order.
    static constexpr std::array<DebuffType, TypeCount> Types{
        DebuffType::Slow,      DebuffType::Stun,  DebuffType::Burn,        DebuffType::Freeze,
        DebuffType::Frostbite, DebuffType::Blind, DebuffType::Electrocute, DebuffType::Scorch};

    explicit DebuffVfxService(const Contracts::IEffectQualityPolicy* qualityPolicy);
    ~DebuffVfxService() override;
    DebuffVfxService(const DebuffVfxService&) = delete;
    DebuffVfxService& operator=(const DebuffVfxService&) = delete;

    void Initialize(Templates templates) override;
    void SyncEffects(const Engine::Handle<EnemyFacade>& enemy) override;
    void ClearEffects(std::int32_t instanceId) override;
    void DespawnAll() override;
    void Dispose();

    std::size_t IdleCount(std::size_t kind) const { return _pools[kind].size(); }
    bool HasEffect(std::size_t kind, std::int32_t instanceId) const { return _active[kind].contains(instanceId); }
    // The effect of a kind on an enemy, or none.
    Engine::Handle<Engine::SceneObject> EffectOf(std::size_t kind, std::int32_t instanceId) const;

private:
    struct PooledEffect
    {
        Engine::Handle<Engine::SceneObject> Go;
        std::vector<Engine::Handle<Engine::ParticleSystem>> Particles;
    };

    PooledEffect MakeInstance(std::size_t kind) const;
    void ReturnToPool(std::size_t kind, PooledEffect effect);
    void StopAndReturn(std::size_t kind, PooledEffect effect);
    void SyncKind(std::size_t kind, std::int32_t instanceId, const Engine::Handle<Engine::SceneObject>& parent,
                  const DebuffVfxPlacement& placement, bool show);
    void Detach(std::size_t kind, std::map<std::int32_t, PooledEffect>::iterator entry);
    void Attach(std::size_t kind, std::int32_t instanceId, const Engine::Handle<Engine::SceneObject>& parent,
                const DebuffVfxPlacement& placement);

    const Contracts::IEffectQualityPolicy* _qualityPolicy;
    std::array<std::vector<PooledEffect>, TypeCount> _pools;
    std::array<std::map<std::int32_t, PooledEffect>, TypeCount> _active;
    // Entries of effects taken off, kept for the next one attached so that an attach allocates nothing.
    std::vector<std::map<std::int32_t, PooledEffect>::node_type> _spareEntries;
    Templates _prefabs;
    Engine::Handle<Engine::SceneObject> _poolRoot;
    bool _initialized = false;
};

} // namespace Quellmark
