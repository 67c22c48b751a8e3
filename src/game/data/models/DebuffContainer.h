#pragma once

#include "engine/core/Vector2.h"
#include "game/data/types/CombatTypes.h"

#include <array>
#include <cstdint>
#include <memory>

namespace Quellmark {

// One active effect on an enemy; made and recycled by the debuff service's pool.
class DebuffInstance final
{
public:
    DebuffType Type = DebuffType::None;
    float RemainingDuration = 0.0f;
    float Value = 0.0f;
    // Time gathered towards the next damage tick of a burn or an electrocution.
    float TickAccumulator = 0.0f;
    // As the caller passed it; not normalised.
    Engine::Vector2 KnockbackDirection;
    float KnockbackInitialSpeed = 0.0f;
    float KnockbackTotalDuration = 0.0f;
    // 0 means the controlled enemy attacks with its own damage.
    std::int32_t MindControlAttackDamage = 0;
    std::int32_t MindControlCasterUnitConfigId = 0;

    bool IsExpired() const { return RemainingDuration <= 0.0f; }
    // Sets the kind, duration and value and clears everything else.
    void Initialize(DebuffType type, float duration, float value);
    // A new duration and value replace the old ones; the damage tick starts over.
    void Refresh(float duration, float value);
    void Reset();
};

// The active debuffs of one enemy, one slot per kind. Targeting, the damage pipeline, movement, healing
// and the debuff looks all read it; only the debuff service writes it.
class DebuffContainer final
{
public:
    static constexpr std::int32_t SlotCount = 14;
    static constexpr float ElectrocutedThunderDamageMultiplier = 1.3f;
    static constexpr float FrostbiteIceDamageMultiplier = 1.3f;
    static constexpr float ScorchFireDamageMultiplier = 1.5f;

    DebuffContainer() = default;
    // One container is one enemy's: a copy would hold the same instances twice.
    DebuffContainer(const DebuffContainer&) = delete;
    DebuffContainer& operator=(const DebuffContainer&) = delete;
    ~DebuffContainer();

    // How many containers hold a mind control now, over every enemy there is: while none does, no enemy
    // is controlled, and whoever lists the controlled need not look at each.
    static std::int64_t MindControlsHeld() { return _mindControlsHeld; }

    // The number of filled slots.
    std::int32_t ActiveCount() const { return _activeCount; }

    // Kinds outside 1 to 13 hold nothing and are ignored. Read here, where the callers see it: every
    // enemy's step and every target rule asks it several times an enemy.
    bool Has(DebuffType type) const
    {
        return _activeCount > 0 && IsStorable(type) && _slots[static_cast<std::size_t>(type)] != nullptr;
    }
    std::shared_ptr<DebuffInstance> Get(DebuffType type) const;
    void Set(DebuffType type, std::shared_ptr<DebuffInstance> instance);
    // Empties the slot; the instance goes back to no pool here.
    void Clear(DebuffType type);
    void ClearAll();
    // The slot at a raw index 0 to 13, for the service's loops.
    std::shared_ptr<DebuffInstance> operator[](std::int32_t slotIndex) const;

    bool IsMovementDisabled() const
    {
        return Has(DebuffType::Stun) || Has(DebuffType::Freeze) || Has(DebuffType::MindControl);
    }
    bool IsAttackDisabled() const { return IsMovementDisabled(); }
    float GetSlowMultiplier() const;
    float GetHasteMultiplier() const;
    float GetMindControlAttackSpeedMultiplier() const;
    float GetElectrocutedThunderMultiplier() const;
    float GetFrostbiteIceMultiplier() const;
    float GetScorchFireMultiplier() const;
    // 1 less the heal reduction, 1 without one.
    float GetHealReductionMultiplier() const;

private:
    static bool IsStorable(DebuffType type)
    {
        const auto index = static_cast<std::int32_t>(type);
        return index >= 1 && index < SlotCount;
    }
    float ValueOr(DebuffType type, float fallback) const;

    std::array<std::shared_ptr<DebuffInstance>, SlotCount> _slots;
    std::int32_t _activeCount = 0;
    static inline std::int64_t _mindControlsHeld = 0;
};

} // namespace Quellmark
