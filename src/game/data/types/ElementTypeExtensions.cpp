/*
 * Translates an element into its place in the skill grid and into the icon, text key and colour
 * that show it. The functions keep no state and depend only on their arguments. The two index
 * conversions rest on the numbering of the enumeration, while the display lookups name each
 * element in a switch, so a new element needs a case in all three.
 */
#include "game/data/types/ElementTypeExtensions.h"

#include "engine/core/Color.h"
#include "game/platform/localization/LocalizationKeys.h"

namespace Quellmark {

bool IsSkillElement(ElementType element)
{
    return element == ElementType::Fire || element == ElementType::Ice || element == ElementType::Thunder;
}

std::int32_t ToSkillIndex(ElementType element)
{
    switch (element)
    {
    case ElementType::Fire: return 0;
    case ElementType::Ice: return 1;
    case ElementType::Thunder: return 2;
    default: return -1;
    }
}

ElementType FromSkillIndex(std::int32_t skillIndex)
{
    // The skill elements are numbered from 1 in grid order, so index 2 gives element 3, Thunder.
    // The -1 that ToSkillIndex returns for Physical comes back as 0, None.
    return static_cast<ElementType>(skillIndex + 1);
}

bool Matches(ElementType resistance, ElementType attackerElement)
{
    // Without the first test, None would equal None, and an enemy with no resistance would match
    // an attack without an element.
    return resistance != ElementType::None && resistance == attackerElement;
}

std::optional<std::string_view> ToIconAddressable(ElementType element)
{
    switch (element)
    {
    case ElementType::Fire: return "icon_fire";
    case ElementType::Ice: return "icon_ice";
    // The icon names do not always follow the enumerator, as here and for Physical, so they cannot
    // be built from its name.
    case ElementType::Thunder: return "icon_volt";
    case ElementType::Physical: return "icon_physics";
    case ElementType::Support: return "icon_support";
    case ElementType::Void: return "icon_void";
    default: return std::nullopt;
    }
}

std::optional<std::string_view> ToLocalizationKey(ElementType element)
{
    switch (element)
    {
    case ElementType::Fire: return LocalizationKeys::UiElementFire;
    case ElementType::Ice: return LocalizationKeys::UiElementIce;
    case ElementType::Thunder: return LocalizationKeys::UiElementThunder;
    case ElementType::Physical: return LocalizationKeys::UiElementPhysical;
    case ElementType::Support: return LocalizationKeys::UiElementSupport;
    case ElementType::Void: return LocalizationKeys::UiElementVoid;
    default: return std::nullopt;
    }
}

std::optional<Engine::Color> TryGetTraitColor(ElementType element)
{
    switch (element)
    {
    case ElementType::Fire: return Engine::Color::FromBytes(229, 107, 62);
    case ElementType::Ice: return Engine::Color::FromBytes(109, 200, 235);
    case ElementType::Thunder: return Engine::Color::FromBytes(246, 215, 80);
    case ElementType::Physical: return Engine::Color::FromBytes(148, 148, 149);
    case ElementType::Support: return Engine::Color::FromBytes(217, 179, 212);
    case ElementType::Void: return Engine::Color::FromBytes(115, 81, 152);
    default: return std::nullopt;
    }
}

} // namespace Quellmark
