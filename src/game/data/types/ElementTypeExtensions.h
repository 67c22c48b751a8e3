#pragma once

#include "game/data/types/CombatTypes.h"

#include <cstdint>
#include <optional>
#include <string_view>

namespace Engine {
struct Color;
}

// The operations on an element: which are skill elements, their grid order, and the icons, texts and
// colours that show them. Lookups answer with no value for None and numbers outside the enumeration.

namespace Quellmark {

// Fire, Ice and Thunder.
bool IsSkillElement(ElementType element);
// Fire 0, Ice 1, Thunder 2, anything else -1.
std::int32_t ToSkillIndex(ElementType element);
// The inverse of ToSkillIndex, unchecked.
ElementType FromSkillIndex(std::int32_t skillIndex);
// Whether an enemy's element resistance stops the attacking element; no resistance stops nothing.
bool Matches(ElementType resistance, ElementType attackerElement);
std::optional<std::string_view> ToIconAddressable(ElementType element);
std::optional<std::string_view> ToLocalizationKey(ElementType element);
// The element's text colour in unit trait descriptions; callers show opaque white where there is none.
std::optional<Engine::Color> TryGetTraitColor(ElementType element);

} // namespace Quellmark
