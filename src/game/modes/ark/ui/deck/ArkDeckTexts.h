#pragma once

#include "game/contracts/GameForward.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace Quellmark {
struct ArkCardConfig;
struct ArkModuleConfig;
} // namespace Quellmark

namespace Quellmark::Ui {

// The texts and pictures that the Ark deck's screens read off card and module rows.
namespace ArkDeckTexts {

inline constexpr std::string_view UnitIconAddressPrefix = "Sprites/Units/";
inline constexpr char EffectValueSeparator = '|';

// An empty key gives an empty text, a missing localization the key itself.
std::string Localize(const ILocalizationService* localization, std::string_view key);
// The module's description with its effect values, split at '|', in its "{0}", "{1}" and on.
std::string ModuleDescription(const ILocalizationService* localization, const ArkModuleConfig& module);
// "Sprites/Units/" and the target's id; empty for a negative id.
std::string UnitIconAddress(std::int32_t targetId);
// The card's own picture, else its target's.
std::string CardIconAddress(const ArkCardConfig& card);

} // namespace ArkDeckTexts

} // namespace Quellmark::Ui
