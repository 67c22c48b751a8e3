#pragma once

#include "game/contracts/GameForward.h"

#include <string>

namespace Quellmark::Ui {

// The two skin effect values as the skin screens write them: bunker hit points as "+120", damage as
// "+7.5%", at most two decimals in the player's language. The plus is written for any value.
namespace SkinEffectFormat {

std::string Value(float value, const ILocalizationService* localization = nullptr);
std::string Flat(float value, const ILocalizationService* localization = nullptr);
std::string Percent(float value, const ILocalizationService* localization = nullptr);

} // namespace SkinEffectFormat

} // namespace Quellmark::Ui
