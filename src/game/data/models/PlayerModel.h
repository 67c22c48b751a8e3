#pragma once

#include "engine/core/Lifetime.h"
#include "framework/data/ObservableField.h"
#include "game/data/models/StatModifier.h"

#include <cstdint>

namespace Quellmark {

// The bunker during a battle: hit points with the heal cap above the maximum, shields, the two in-battle
// currencies, the attack power with its modifiers and the flags that other battle rules set. During a
// run only the battle-session commands change its hit points, shields, currencies and modifiers.
class PlayerModel final
{
public:
    template <typename T>
    using Field = Tavrik::DataExtensions::ObservableField<T>;

    PlayerModel(std::int32_t maxHp, std::int32_t startMineral, float baseAttackPower, std::int32_t startGas);
    PlayerModel(const PlayerModel&) = delete;
    PlayerModel& operator=(const PlayerModel&) = delete;

    Field<std::int32_t> CurrentHp;
    Field<std::int32_t> Mineral;
    Field<std::int32_t> Gas;
    Field<bool> IsAlive{true};
    Field<std::int32_t> ShieldCount{0};
    Field<bool> IsHealBanned{false};
    Field<bool> IsSkillCooldownFrozen{false};
    // Hits are blocked while set; nothing in the game sets it.
    bool IsInvincible = false;
    StatModifierCollection AttackPowerModifiers{4};
    Field<float> ComputedAttackPower;

    std::int32_t MaxHp() const { return _maxHp; }
    // The lowest the hit points have stood since the run began, as a share of the maximum at the time.
    float LowestHpShare() const { return _lowestHpShare; }
    // Starts the lowest share anew from the hit points as they stand, as a new run does.
    void ResetLowestHp();
    std::int32_t OverhealPercent() const { return _overhealPercent; }
    float BaseAttackPower() const { return _baseAttackPower; }
    // The most that healing may bring the hit points to: the maximum plus the overheal share of it.
    std::int32_t HealCapHp() const;

    void SetMaxHp(std::int32_t maxHp);
    // A negative percent is taken as 0.
    void SetOverhealPercent(std::int32_t percent);
    // Lowers the hit points to the heal cap when they are above it; raising the maximum never raises them.
    void ClampCurrentHpToHealCap();
    void RecalculateAttackPower();

    const Engine::LifetimeToken& Lifetime() const { return _lifetime; }

private:
    float HpShare() const;

    std::int32_t _maxHp;
    std::int32_t _overhealPercent = 0;
    float _baseAttackPower;
    float _lowestHpShare = 1.0f;
    Engine::LifetimeToken _lifetime;
};

} // namespace Quellmark
