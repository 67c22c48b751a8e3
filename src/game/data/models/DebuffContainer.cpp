/*
 * Stores one enemy's debuffs in an array indexed by kind and turns their values into the
 * multipliers that combat reads. Set, Clear and ClearAll keep two counts in step with the slots:
 * the filled slots of this container, which Has tests first, and the mind controls held across all
 * containers. A multiplier whose debuff is absent is 1, so callers can multiply without asking
 * first.
 */
#include "game/data/models/DebuffContainer.h"

namespace Quellmark {

// Reset comes first to drop the knockback and mind control data of a recycled instance; run later,
// it would wipe the new values.
void DebuffInstance::Initialize(DebuffType type, float duration, float value)
{
    Reset();
    Type = type;
    RemainingDuration = duration;
    Value = value;
}

// The type, knockback and mind control fields stay as they were.
void DebuffInstance::Refresh(float duration, float value)
{
    RemainingDuration = duration;
    Value = value;
    TickAccumulator = 0.0f;
}

void DebuffInstance::Reset()
{
    *this = DebuffInstance();
}

// The static mind control count outlives the container, so a mind control still held has to be
// taken off it here.
DebuffContainer::~DebuffContainer()
{
    ClearAll();
}

std::shared_ptr<DebuffInstance> DebuffContainer::Get(DebuffType type) const
{
    return IsStorable(type) ? _slots[static_cast<std::size_t>(type)] : nullptr;
}

void DebuffContainer::Set(DebuffType type, std::shared_ptr<DebuffInstance> instance)
{
    // A null instance is ignored and does not empty the slot; Clear does that.
    if (!IsStorable(type) || !instance)
        return;
    auto& slot = _slots[static_cast<std::size_t>(type)];
    // Only filling an empty slot raises the counts; replacing an instance leaves them alone.
    if (!slot)
    {
        ++_activeCount;
        if (type == DebuffType::MindControl)
            ++_mindControlsHeld;
    }
    slot = std::move(instance);
}

void DebuffContainer::Clear(DebuffType type)
{
    if (!IsStorable(type))
        return;
    auto& slot = _slots[static_cast<std::size_t>(type)];
    // Clearing an empty slot must not lower the counts, or Has could report nothing while other
    // slots are filled.
    if (slot)
    {
        slot.reset();
        --_activeCount;
        if (type == DebuffType::MindControl)
            --_mindControlsHeld;
    }
}

void DebuffContainer::ClearAll()
{
    // Looked at before the slots are emptied, since afterwards nothing tells whether a mind
    // control was held.
    if (_slots[static_cast<std::size_t>(DebuffType::MindControl)])
        --_mindControlsHeld;
    _slots.fill(nullptr);
    _activeCount = 0;
}

std::shared_ptr<DebuffInstance> DebuffContainer::operator[](std::int32_t slotIndex) const
{
    // Index 0 is accepted but reads null, because Set stores from index 1 up.
    return slotIndex >= 0 && slotIndex < SlotCount ? _slots[static_cast<std::size_t>(slotIndex)] : nullptr;
}

float DebuffContainer::GetSlowMultiplier() const
{
    // The value is the fraction taken off: a slow of 0.3 gives 0.7.
    return Has(DebuffType::Slow) ? 1.0f - ValueOr(DebuffType::Slow, 0.0f) : 1.0f;
}

float DebuffContainer::GetHasteMultiplier() const
{
    return Has(DebuffType::Haste) ? 1.0f + ValueOr(DebuffType::Haste, 0.0f) : 1.0f;
}

float DebuffContainer::GetMindControlAttackSpeedMultiplier() const
{
    // Here the value is itself the multiplier, unlike slow and haste, where it is taken from or
    // added to 1.
    return ValueOr(DebuffType::MindControl, 1.0f);
}

float DebuffContainer::GetElectrocutedThunderMultiplier() const
{
    return Has(DebuffType::Electrocute) ? ElectrocutedThunderDamageMultiplier : 1.0f;
}

float DebuffContainer::GetFrostbiteIceMultiplier() const
{
    return Has(DebuffType::Frostbite) ? FrostbiteIceDamageMultiplier : 1.0f;
}

float DebuffContainer::GetScorchFireMultiplier() const
{
    if (!Has(DebuffType::Scorch))
        return 1.0f;
    const float value = ValueOr(DebuffType::Scorch, 0.0f);
    // A positive value replaces the default: 2.0 gives 2.0, while a scorch stored with 0 gives
    // 1.5.
    return value > 0.0f ? value : ScorchFireDamageMultiplier;
}

float DebuffContainer::GetHealReductionMultiplier() const
{
    return Has(DebuffType::HealReduction) ? 1.0f - ValueOr(DebuffType::HealReduction, 0.0f) : 1.0f;
}

float DebuffContainer::ValueOr(DebuffType type, float fallback) const
{
    // Read in its slot: a copy of the handle would count a reference up and down again.
    if (!IsStorable(type))
        return fallback;
    const auto& instance = _slots[static_cast<std::size_t>(type)];
    return instance ? instance->Value : fallback;
}

} // namespace Quellmark
