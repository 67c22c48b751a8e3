#pragma once

#include "engine/core/Callback.h"
#include "game/data/types/CombatTypes.h"

#include <cstddef>
#include <string>
#include <vector>

namespace Quellmark {

// One modifier of a stat: a flat amount, or percent points, with the name of whoever applied it.
struct StatModifier
{
    StatModifierType Type = StatModifierType::Flat;
    float Value = 0.0f;
    std::string Source{};
};

// The modifiers of one stat, in the order they were added, with an event after every change so that the
// stat's owner can recompute it.
class StatModifierCollection final
{
public:
    explicit StatModifierCollection(std::size_t initialCapacity);

    const std::vector<StatModifier>& Modifiers() const { return _modifiers; }

    void Add(StatModifier modifier);
    // Removes every modifier of that source; raises one change event when any went.
    int Remove(const std::string& source);
    void Clear();
    // (base + flat amounts) x (1 + percent points / 100); modifiers of an unknown type count for nothing.
    float ComputeFinal(float baseValue) const;

    // Raised after every change.
    Engine::CallbackList<void()>& OnChanged() { return _onChanged; }

private:
    std::vector<StatModifier> _modifiers;
    Engine::CallbackList<void()> _onChanged;
};

} // namespace Quellmark
