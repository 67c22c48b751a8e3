/*
 * Turns a frame's effect target and value into one localized line, or into an empty string when
 * there is nothing to tell.
 */
#include "game/meta/profile/ProfileFrameEffectText.h"

#include "engine/core/Format.h"
#include "game/platform/localization/ILocalizationService.h"
#include "game/platform/localization/LocalizationKeys.h"

#include <array>

namespace Quellmark::ProfileFrameEffectText {

std::optional<std::string_view> ResolveKey(ProfileFrameEffectTarget target)
{
    switch (target)
    {
    case ProfileFrameEffectTarget::BunkerHp: return LocalizationKeys::UiProfileFrameEffectBunkerHp;
    case ProfileFrameEffectTarget::Damage: return LocalizationKeys::UiProfileFrameEffectDamage;
    // A new effect target shows no text until it gets a case here.
    default: return std::nullopt;
    }
}

std::string Build(const ILocalizationService* localization, const ProfileFrameConfig& frame)
{
    auto key = ResolveKey(frame.EffectTarget);
    if (localization == nullptr || frame.EffectValue == 0.0f || !key)
        return {};
    // The number is formatted by the localization first and then put into the text as an argument;
    // the pattern allows at most two decimals and drops trailing zeros, so 7.50 reads as 7.5.
    return localization->Get(*key, std::array{Engine::FormatArg(LocalizationServiceExtensions::FormatNumber(
                                       *localization, frame.EffectValue, "0.##"))});
}

} // namespace Quellmark::ProfileFrameEffectText
