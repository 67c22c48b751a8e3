#pragma once

#include "game/contracts/GameForward.h"
#include "game/data/configs/ProfileConfigs.h"

#include <optional>
#include <string>
#include <string_view>

namespace Quellmark {

// The line that tells what a profile frame's effect does.
namespace ProfileFrameEffectText {

std::optional<std::string_view> ResolveKey(ProfileFrameEffectTarget target);
// Empty without a localization, for a value of 0 or a target without a text; ownership and expiry
// are not looked at.
std::string Build(const ILocalizationService* localization, const ProfileFrameConfig& frame);

} // namespace ProfileFrameEffectText

} // namespace Quellmark
