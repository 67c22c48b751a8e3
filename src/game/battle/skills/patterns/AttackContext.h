#pragma once

#include "engine/core/Vector2.h"
#include "engine/scene/Handle.h"
#include "framework/FrameworkForward.h"
#include "game/contracts/GameForward.h"
#include "game/contracts/SkillResearchBonus.h"
#include "game/data/configs/SkillConfigs.h"
#include "game/data/types/DamagePayload.h"
#include "game/data/types/SkillId.h"

#include <cstdint>
#include <vector>

namespace Quellmark::Contracts {
class IHitboxDebugService;
} // namespace Quellmark::Contracts

namespace Quellmark {

class EnemyFacade;
class IProjectileService;
class ICombatService;
class IEnemySpawnerService;
class IMineService;
class IGroundZoneService;
class BoardBounds;

// One firing of one skill: its row, its figures after every bonus, where it fires from, the live
// enemies and the services that carry its hits. Built for the firing and only read by the pattern.
struct AttackContext
{
    using EnemyList = std::vector<Engine::Handle<EnemyFacade>>;

    Quellmark::SkillId SkillId;
    // A copy: a single fire for a unit may have widened its area.
    SkillConfig Config;
    std::int32_t StackCount = 0;
    // An estimate of one hit, for display; hits are computed again from the factors.
    std::int32_t FinalDamage = 0;
    float BaseDamageValue = 0;
    float SkillDamageCoefficient = 0;
    float RelicMultiplier = 0;
    float UnitMultiplier = 0;
    float UWMultiplier = 0;
    float IngameUpgradeModifier = 0;
    float EquippedMultiplierValue = 0;
    float FinalRange = 0;
    std::int32_t FinalProjectileCount = 0;
    // The bunker's muzzle or the bunker.
    Engine::Vector2 PlayerPosition;
    // The spawner's live list: it changes as hits kill and waves spawn.
    const EnemyList* Enemies = nullptr;
    IProjectileService* ProjectileService = nullptr;
    ICombatService* CombatService = nullptr;
    Contracts::IDebuffService* DebuffService = nullptr;
    Contracts::IVfxService* VfxService = nullptr;
    Contracts::IDamageTextService* DamageTextService = nullptr;
    IEnemySpawnerService* EnemySpawnerService = nullptr;
    IMineService* MineService = nullptr;
    IGroundZoneService* GroundZoneService = nullptr;
    Tavrik::Services::IRngService* RngService = nullptr;
    const Quellmark::BoardBounds* BoardBounds = nullptr;
    bool CanSeeStealth = false;
    bool CanAttackAir = false;
    Contracts::SkillResearchBonus ResearchBonus;
    Contracts::IHitboxDebugService* HitboxDebug = nullptr;
    // The size of what the firing spawns; 1 is normal.
    float ProjectileScale = 1;
    // The unit behind a single fire, 0 otherwise.
    std::int32_t SourceUnitConfigId = 0;

    // The hit for the damage pipeline, its coefficient scaled.
    DamagePayload ToDamagePayload(float coefficientScale = 1) const;
    const EnemyList& EnemyViews() const;
    // Where each enemy of EnemyViews() stands now, as the spawner keeps it for its list; null while that
    // is not kept or the list is not the spawner's. Ask at each search: a hit can move an enemy.
    const std::vector<Engine::Vector2>* KeptPlaces() const;
};

} // namespace Quellmark
