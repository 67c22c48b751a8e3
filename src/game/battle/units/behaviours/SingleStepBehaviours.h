#pragma once

#include "framework/FrameworkForward.h"
#include "game/battle/units/IUnitSkillBehaviour.h"
#include "game/battle/units/behaviours/UnitSkillHits.h"
#include "game/contracts/GameForward.h"

#include <cstdint>
#include <memory>
#include <optional>

namespace Quellmark {

class BoardBounds;
class GameSessionModel;
class IUnitSkillEngine;
class SkillInventoryModel;
struct SkillId;

// The casts that happen in one step at the end of their delay. Each keeps no state between casts,
// except the guardian's shield effect.

// Strikes the enemy with the highest maximum health in range; the vital-strike sub-skill adds a share
// of the health that is left.
class BerserkerAttackBehaviour final : public IUnitSkillBehaviour
{
public:
    BerserkerAttackBehaviour(IUnitSkillEngine& engine, UnitHitServices hits, Contracts::IVfxService* vfx);

    UnitSkillType Type() const override { return UnitSkillType::PercentCurrentHpHighestHp; }
    void Execute(const std::shared_ptr<ActiveUnit>& unit, const Engine::Handle<EnemyFacade>& primaryTarget) override;

private:
    // The flat strike of every cast.
    void ApplyBerserkerNormalDamage(const ActiveUnit& unit, const Engine::Handle<EnemyFacade>& target);

    IUnitSkillEngine& _engine;
    UnitHitServices _hits;
    Contracts::IVfxService* _vfx;
};

// Tops the bunker's shield charges up to the unit's layer count and shows the shield while any is left.
class GuardianShieldBehaviour final : public IUnitSkillBehaviour
{
public:
    GuardianShieldBehaviour(GameSessionModel& session,
                            Tavrik::Services::Commands::ICommandService<GameSessionModel>& commands,
                            Contracts::IVfxService* vfx, const BoardBounds& board);

    UnitSkillType Type() const override { return UnitSkillType::BunkerShield; }
    void Execute(const std::shared_ptr<ActiveUnit>& unit, const Engine::Handle<EnemyFacade>& primaryTarget) override;
    // Sets the charges to the layers (it does not add) unless the bunker already holds as many.
    void Grant(std::int32_t maxLayers);
    void OnShieldCountChanged(std::int32_t previous, std::int32_t next);
    void DespawnShieldHandle();
    bool IsShieldShown() const;

private:
    void SpawnShieldHandleIfAbsent();

    GameSessionModel& _session;
    Tavrik::Services::Commands::ICommandService<GameSessionModel>& _commands;
    Contracts::IVfxService* _vfx;
    const BoardBounds& _board;
    std::shared_ptr<Contracts::IAttachedEffect> _activeShieldHandle;
};

// Heals the bunker by a share of its maximum health.
class MedicHealBehaviour final : public IUnitSkillBehaviour
{
public:
    explicit MedicHealBehaviour(IUnitSkillEngine& engine);

    UnitSkillType Type() const override { return UnitSkillType::BunkerHeal; }
    void Execute(const std::shared_ptr<ActiveUnit>& unit, const Engine::Handle<EnemyFacade>& primaryTarget) override;

private:
    IUnitSkillEngine& _engine;
};

// Strikes the target and stuns it; in battle form the strike hits harder, breaks shields and stuns
// nobody.
class OrbitStunBehaviour final : public IUnitSkillBehaviour
{
public:
    OrbitStunBehaviour(IUnitSkillEngine& engine, UnitHitServices hits, Contracts::IDebuffService* debuffs);

    UnitSkillType Type() const override { return UnitSkillType::OrbitStun; }
    void Execute(const std::shared_ptr<ActiveUnit>& unit, const Engine::Handle<EnemyFacade>& primaryTarget) override;

private:
    IUnitSkillEngine& _engine;
    UnitHitServices _hits;
    Contracts::IDebuffService* _debuffs;
};

// Takes a share of the current health of every enemy in range.
class PercentCurrentHpAoEBehaviour final : public IUnitSkillBehaviour
{
public:
    explicit PercentCurrentHpAoEBehaviour(IUnitSkillEngine& engine);

    UnitSkillType Type() const override { return UnitSkillType::PercentCurrentHpAoE; }
    void Execute(const std::shared_ptr<ActiveUnit>& unit, const Engine::Handle<EnemyFacade>& primaryTarget) override;

private:
    IUnitSkillEngine& _engine;
};

// Consumes one copy of the lowest-grade held skill and blasts every enemy in range in that skill's
// element; each explosion of the unit hits harder than the last.
class SkillConsumeExplosionBehaviour final : public IUnitSkillBehaviour
{
public:
    SkillConsumeExplosionBehaviour(IUnitSkillEngine& engine, GameSessionModel& session, UnitHitServices hits);

    UnitSkillType Type() const override { return UnitSkillType::SkillConsumeExplosion; }
    void Execute(const std::shared_ptr<ActiveUnit>& unit, const Engine::Handle<EnemyFacade>& primaryTarget) override;
    // The first held skill of the lowest grade.
    static std::optional<SkillId> FindLowestGradeSkillInInventory(const SkillInventoryModel& inventory);

private:
    IUnitSkillEngine& _engine;
    GameSessionModel& _session;
    UnitHitServices _hits;
};

} // namespace Quellmark
