#pragma once

#include "framework/FrameworkForward.h"
#include "game/battle/core/ReentrantTickService.h"
#include "game/battle/skills/objects/IExpandingAoEService.h"
#include "game/contracts/GameForward.h"
#include "game/data/spawn/SkillSpawnRecords.h"

#include <memory>
#include <random>
#include <vector>

namespace Quellmark::Contracts {
class IHitboxDebugService;
} // namespace Quellmark::Contracts

namespace Quellmark {

class ICombatService;

// Plays the area attacks that grow from a centre: a disc, a ring around it and an outer ring, each
// showing its effect at its threshold and hitting the enemies within its ring once. A live area is a
// plain record, reused once it ends; its look is the effects it shows.
class ExpandingAoEService final : public ReentrantTickService, public IExpandingAoEService
{
public:
    static constexpr float ResearchKnockbackDuration = 0.4f;

    struct ActiveExpandingAoE
    {
        ExpandingAoESpawnData Data;
        float Elapsed = 0;
        float RemainingStartDelay = 0;
        bool StageVfx0Fired = false;
        bool StageVfx1Fired = false;
        bool StageVfx2Fired = false;
        bool AllStagesFired = false;
        bool Hit0Applied = false;
        bool Hit1Applied = false;
        bool Hit2Applied = false;
    };

    // All but the combat service may be absent.
    ExpandingAoEService(ICombatService& combatService, Contracts::IDamageTextService* damageTextService,
                        Contracts::IDebuffService* debuffService, Tavrik::Services::IRngService* rngService,
                        Contracts::IVfxService* vfxService, Contracts::IHitboxDebugService* hitboxDebugService);

    void CreateExpandingAoE(const ExpandingAoESpawnData& data) override;
    void Update(float deltaTime) override;
    void DespawnAll() override { RequestClearAll(); }

    std::size_t ActiveCount() const { return _activeAoEs.size(); }

protected:
    void UpdateInternal(float deltaTime) override;
    void ClearAllInternal() override;

private:
    void StageEffects(ActiveExpandingAoE& area, float t);
    void StagedDamage(ActiveExpandingAoE& area, float t);
    void RingDamage(const ExpandingAoESpawnData& data, float inner, float outer);
    void ShowStage(const ExpandingAoESpawnData& data, const std::string& key, float scale);

    ICombatService& _combatService;
    Contracts::IDamageTextService* _damageTextService;
    Contracts::IDebuffService* _debuffService;
    Tavrik::Services::IRngService* _rngService;
    Contracts::IVfxService* _vfxService;
    Contracts::IHitboxDebugService* _hitboxDebugService;
    std::vector<std::unique_ptr<ActiveExpandingAoE>> _activeAoEs;
    std::vector<std::unique_ptr<ActiveExpandingAoE>> _pool;
    std::mt19937 _rng;
};

} // namespace Quellmark
