#pragma once

#include "engine/core/DateTime.h"
#include "game/contracts/GameForward.h"

#include <string>

namespace Quellmark {

// A time left in its largest units: days, hours and minutes from a day on, hours, minutes and seconds
// from an hour on, else minutes and seconds. A span past its end counts as none.
namespace ArkCountdownFormatter {

// Without a localization, the key of the form it would take.
std::string Format(const ILocalizationService* localization, Engine::TimeSpan remaining);

} // namespace ArkCountdownFormatter
} // namespace Quellmark
