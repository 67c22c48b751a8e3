#pragma once

#include "engine/core/Color.h"
#include "engine/core/Vector2.h"
#include "engine/scene/Handle.h"
#include "game/data/types/UnitTypes.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

namespace Quellmark {

class ActiveUnit;
class EnemyFacade;
struct EffectiveUnitStats;
struct UnitSubSkillConfig;

// What the unit skills and the unit buffs ask of the unit service: where a unit casts from, how fast
// it gathers mana, whom it targets, and the enemy queries and hits that every skill shares.
class IUnitSkillEngine
{
public:
    using EnemyAction = std::function<void(const Engine::Handle<EnemyFacade>&)>;

    virtual ~IUnitSkillEngine() = default;

    // The view's position for an assault unit; the bunker for every other unit.
    virtual Engine::Vector2 GetSkillOrigin(const ActiveUnit& unit) const = 0;
    // The view's position, or the skill origin without a view.
    virtual Engine::Vector2 ResolveUnitFiringPosition(const ActiveUnit& unit) const = 0;
    // Also the speed of the unit's attack animations and effect delays.
    virtual float ComputeManaRecoveryMultiplier(const ActiveUnit& unit) const = 0;
    // The sub-skill row with the in-battle upgrade and mode rules applied; none without a row.
    virtual std::optional<UnitSubSkillConfig> TryGetSubSkill(std::int32_t subSkillId) const = 0;
    // Runs the cast handlers of the unit's sub-skills that a dash strike held back.
    virtual void DispatchDeferredSubSkills(ActiveUnit& unit) = 0;
    // Keeps the unit still while the effect plays.
    virtual void LockMovementByVfx(ActiveUnit& unit, std::string_view vfxKey) = 0;
    // Bound (stunned) enemies take the stats' bound damage factor.
    virtual std::int32_t ApplyBoundDamageMultiplier(std::int32_t damage, const EffectiveUnitStats& stats,
                                                    const EnemyFacade& enemy) const = 0;
    virtual void ApplyPercentCurrentHpDamage(const EffectiveUnitStats& stats, const Engine::Handle<EnemyFacade>& enemy,
                                             float ratio, std::optional<Engine::Color> colorOverride,
                                             std::int32_t sourceUnitConfigId) = 0;
    // Over every active enemy, on screen or not; mind-controlled enemies are left out of the range and
    // kept in the capsule.
    virtual void ForEachAliveEnemyInRange(Engine::Vector2 origin, float range, const EnemyAction& action) = 0;
    virtual void ForEachAliveEnemyInCapsule(Engine::Vector2 start, Engine::Vector2 end, float radius,
                                            const EnemyAction& action) = 0;
    virtual bool UsesZidavaDashStrike(const ActiveUnit& unit) const = 0;
    virtual UnitTargetingMode ResolveTargetingMode(const ActiveUnit& unit) const = 0;
    virtual Engine::Vector2 ResolveAimPoint(const ActiveUnit& unit,
                                            const Engine::Handle<EnemyFacade>& target) const = 0;
    virtual float GetMatchedWeaponBonus(const ActiveUnit& unit, std::string_view effectKey) const = 0;
    virtual Engine::Handle<EnemyFacade> SelectTargetByMode(const ActiveUnit& unit, UnitTargetingMode mode,
                                                           float range) const = 0;
    virtual bool IsOnscreen(Engine::Vector2 position) const = 0;
    // The enemies on screen while the board has a camera, else every active enemy.
    virtual const std::vector<Engine::Handle<EnemyFacade>>& ResolveTargetCandidates(const ActiveUnit& unit) const = 0;
    virtual Engine::Handle<EnemyFacade> SelectHighestHpSkillTarget(const ActiveUnit& unit) const = 0;
    virtual void HealBunkerByMaxHpRatio(float ratioOfMaxHp) = 0;
    // Whether the cast's primary target still lives. Enemy views are pooled: one that passed to another
    // enemy during the effect delay has lost the enemy the cast chose, and counts as dead.
    virtual bool IsPrimaryTargetAlive(const Engine::Handle<EnemyFacade>& primaryTarget) const = 0;
};

} // namespace Quellmark
