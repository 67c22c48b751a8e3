/*
 * Collects modifiers and folds them into a base value on request; no result is cached, so
 * listeners to the change event must call ComputeFinal again.
 */
#include "game/data/models/StatModifier.h"

namespace Quellmark {

StatModifierCollection::StatModifierCollection(std::size_t initialCapacity)
{
    _modifiers.reserve(initialCapacity);
}

void StatModifierCollection::Add(StatModifier modifier)
{
    _modifiers.push_back(std::move(modifier));
    _onChanged.Invoke();
}

int StatModifierCollection::Remove(const std::string& source)
{
    int removed = 0;
    // Runs backwards so that an erase shifts only entries already checked.
    for (std::size_t i = _modifiers.size(); i-- > 0;)
    {
        if (_modifiers[i].Source == source)
        {
            _modifiers.erase(_modifiers.begin() + static_cast<std::ptrdiff_t>(i));
            ++removed;
        }
    }
    if (removed > 0)
        _onChanged.Invoke();
    return removed;
}

void StatModifierCollection::Clear()
{
    if (_modifiers.empty())
        return;
    _modifiers.clear();
    _onChanged.Invoke();
}

// Percent points are summed, not compounded, and also apply to the flat part: base 100 with flat
// 20 and percents 10 and 15 gives 120 x 1.25 = 150.
float StatModifierCollection::ComputeFinal(float baseValue) const
{
    float flat = 0.0f;
    float percent = 0.0f;
    for (const auto& modifier : _modifiers)
    {
        if (modifier.Type == StatModifierType::Flat)
            flat += modifier.Value;
        else if (modifier.Type == StatModifierType::Percent)
            percent += modifier.Value;
    }
    return (baseValue + flat) * (1.0f + percent / 100.0f);
}

} // namespace Quellmark
