/*
 * Sends a hit's damage number to the damage text service in a style picked from the hit. One
 * ShowDamage overload derives the style through ResolveDamageStyle, while the other passes on a
 * style its caller has already chosen. Nothing is kept between calls.
 */
#include "game/battle/effects/DamageTextStyleResolver.h"

#include "game/contracts/battle/IDamageTextService.h"

namespace Quellmark {

void DamageTextStyleResolver::ShowDamage(Contracts::IDamageTextService* damageTextService, std::int32_t damage,
                                         Engine::Vector2 position, std::optional<ElementType> element, bool isCritical,
                                         std::optional<Engine::Color> colorOverride)
{
    if (!damageTextService)
        return;
    const auto style = ResolveDamageStyle(element, isCritical);
    // The override touches the colour alone: a critical hit that brings one still goes out as
    // CriticalDamage.
    if (colorOverride)
        damageTextService->ShowDamageText(damage, position, *colorOverride, style);
    else
        damageTextService->ShowDamageText(damage, position, style);
}

void DamageTextStyleResolver::ShowDamage(Contracts::IDamageTextService* damageTextService, std::int32_t damage,
                                         Engine::Vector2 position, FloatingTextStyle style)
{
    if (damageTextService)
        damageTextService->ShowDamageText(damage, position, style);
}

FloatingTextStyle DamageTextStyleResolver::ResolveDamageStyle(std::optional<ElementType> element, bool isCritical)
{
    if (isCritical)
        return FloatingTextStyle::CriticalDamage;
    if (!element)
        return FloatingTextStyle::Damage;
    switch (*element)
    {
    case ElementType::Fire: return FloatingTextStyle::FireDamage;
    case ElementType::Ice: return FloatingTextStyle::IceDamage;
    case ElementType::Thunder: return FloatingTextStyle::ThunderDamage;
    // An element without a case of its own gets the same style as a hit with no element.
    default: return FloatingTextStyle::Damage;
    }
}

} // namespace Quellmark
