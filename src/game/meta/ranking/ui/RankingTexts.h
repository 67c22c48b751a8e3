#pragma once

#include "engine/core/DateTime.h"
#include "game/contracts/GameForward.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Quellmark::Ui {

// The texts that the ranking popup and the season reward popup write alike.
namespace RankingTexts {

// "3. " and the planet of each stage, given highest first: the highest stage carries the highest number.
std::vector<std::string> StageTabLabels(const ILocalizationService& localization,
                                        const std::vector<std::int32_t>& stageIdsDescending);
// The days, hours and minutes until the season's end, or, when it is not known, until the next UTC
// month; none once it has passed.
std::string SeasonRemaining(const ILocalizationService& localization, Engine::DateTime nowUtc,
                            std::optional<Engine::DateTime> seasonEndUtc);

} // namespace RankingTexts
} // namespace Quellmark::Ui
