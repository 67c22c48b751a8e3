/*
 * Doubles and builders for testing skill patterns without the full battle services. CountingCombat
 * sends its direct damage overloads through one private method that records the hit, lowers the
 * enemy's health and may call a hook, while RecordingDebuffs notes requests and leaves the enemies
 * unchanged. A test builds a row, wraps it with these doubles in a cast context, runs a pattern
 * and then reads the recorded lists.
 */
#pragma once

#include "engine/core/Vector2.h"
#include "game/battle/damage/ICombatService.h"
#include "game/battle/skills/patterns/AttackContext.h"
#include "game/contracts/battle/IDebuffService.h"
#include "game/data/configs/SkillConfigs.h"
#include "game/data/models/EnemyModel.h"
#include "game/data/types/DamagePayload.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Quellmark::SkillTesting {

// Deals each hit's coefficient times 10 and kills what drops to 0; a hook may act on every hit.
class CountingCombat final : public ICombatService
{
public:
    struct Hit
    {
        std::int32_t InstanceId;
        float Coefficient;
    };
    std::vector<Hit> Hits;
    // Called after the hit is recorded and the health lowered, so the hook already sees an enemy
    // that this hit killed as dead. It may stay empty.
    std::function<void()> OnHit;

    // The amount passed in is ignored: the hit lands at coefficient 1, which is 10 damage.
    std::int32_t ApplyDirectDamage(std::shared_ptr<EnemyModel> target, std::int32_t) override
    {
        return Land(target, 1);
    }
    std::int32_t ApplyDirectDamage(std::shared_ptr<EnemyModel> target, std::int32_t,
                                   std::optional<ElementType>) override
    {
        return Land(target, 1);
    }
    std::int32_t ApplyDirectDamage(std::shared_ptr<EnemyModel> target, const AttackContext& context) override
    {
        return Land(target, context.SkillDamageCoefficient);
    }
    std::int32_t ApplyDirectDamage(std::shared_ptr<EnemyModel> target, const DamagePayload& payload) override
    {
        return Land(target, payload.SkillDamageCoefficient);
    }
    void ApplyEnemyAttack(std::int32_t, Engine::Vector2, BunkerAttackerInfo) override {}
    std::int32_t ApplyEnemyVsEnemyAttack(std::shared_ptr<EnemyModel>, std::int32_t, std::int32_t) override { return 0; }

private:
    // A null or dead target returns 0 and leaves no entry in `Hits`, so the list holds just the
    // hits on living enemies.
    std::int32_t Land(const std::shared_ptr<EnemyModel>& target, float coefficient)
    {
        if (!target || !target->IsAlive.Value())
            return 0;
        // Recorded before the hook runs, so a hook that strikes again adds its hit after this one.
        Hits.push_back({target->InstanceId, coefficient});
        // The cast drops the fraction: coefficient 1.25 gives 12.5 and deals 12.
        const auto damage = static_cast<std::int32_t>(coefficient * 10);
        // Health stops at 0, but the return value is the full damage: an enemy with 5 left that
        // takes 10 still reports 10.
        target->CurrentHp.SetValue(std::max<std::int64_t>(0, target->CurrentHp.Value() - damage));
        if (target->CurrentHp.Value() == 0)
            target->IsAlive.SetValue(false);
        if (OnHit)
            OnHit();
        return damage;
    }
};

// Every debuff and push the skills ask for, on which enemy.
class RecordingDebuffs final : public Contracts::IDebuffService
{
public:
    struct Applied
    {
        std::int32_t InstanceId;
        DebuffType Type;
        float Duration;
        float Value;
        Engine::Vector2 Direction;
    };
    std::vector<Applied> Calls;

    void ApplyDebuff(EnemyModel& target, DebuffType type, float duration, float value, Engine::Vector2) override
    {
        Calls.push_back({target.InstanceId, type, duration, value, {}});
    }
    // The force goes into `Value` and the direction is kept; an ordinary debuff leaves `Direction`
    // at its default.
    void ApplyKnockback(EnemyModel& target, Engine::Vector2 direction, float force, float duration) override
    {
        Calls.push_back({target.InstanceId, DebuffType::Knockback, duration, force, direction});
    }
    // Refused and not recorded, so a mind control attempt never shows in `Calls`.
    bool ApplyMindControl(EnemyModel&, float, float, std::int32_t, Engine::Vector2, std::int32_t) override
    {
        return false;
    }
    void RemoveAllDebuffs(EnemyModel&) override {}
    void TickDebuffs(EnemyModel&, Engine::Vector2, float) override {}
    void ShowMissText(Engine::Vector2) override {}
    // Counts calls, not enemies: the same debuff put twice on one enemy counts as two.
    std::size_t CountOf(DebuffType type) const
    {
        return static_cast<std::size_t>(
            std::count_if(Calls.begin(), Calls.end(), [type](const Applied& call) { return call.Type == type; }));
    }
};

// A skill row with only its id, the grade and element that the id spells, and its pattern.
inline SkillConfig PatternRow(std::int32_t id, AttackPattern pattern)
{
    SkillConfig row;
    row.Id = id;
    // The last two digits of the id are the grade, so 304 has grade 4.
    row.Grade = id % 100;
    row.ElementId = std::string(SkillId::FromConfigId(id).ToElementId());
    row.AttackPattern = pattern;
    return row;
}

// One cast of `row` at `enemies`: one stack, base damage 100 at coefficient 1, with `count` projectiles
// over `range`; the services a pattern needs beyond these are the caller's to add.
inline AttackContext CastContext(SkillConfig row, std::int32_t count, float range,
                                 const AttackContext::EnemyList& enemies, ICombatService& combat,
                                 Tavrik::Services::IRngService& rng, const BoardBounds& board)
{
    AttackContext context;
    // Read before the next line moves the row away.
    context.SkillId = row.ToSkillId();
    context.Config = std::move(row);
    context.StackCount = 1;
    context.BaseDamageValue = 100;
    context.SkillDamageCoefficient = 1;
    context.FinalProjectileCount = count;
    context.FinalRange = range;
    // The context holds the address of the list, so a list built inside the call itself would be
    // gone before the context is used. The same goes for the board.
    context.Enemies = &enemies;
    context.CombatService = &combat;
    context.RngService = &rng;
    context.BoardBounds = &board;
    return context;
}

} // namespace Quellmark::SkillTesting
