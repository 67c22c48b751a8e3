/*
 * Builds localized texts from plain values passed in, the numbered stage labels and the season's
 * countdown, and keeps no state between calls.
 */
#include "game/meta/ranking/ui/RankingTexts.h"

#include "engine/core/Format.h"
#include "game/platform/localization/ILocalizationService.h"
#include "game/platform/localization/LocalizationKeyBuilders.h"
#include "game/platform/localization/LocalizationKeys.h"
#include "game/ui/kit/TimeFormatUtil.h"

#include <algorithm>
#include <array>

namespace Quellmark::Ui::RankingTexts {

std::vector<std::string> StageTabLabels(const ILocalizationService& localization,
                                        const std::vector<std::int32_t>& stageIdsDescending)
{
    std::vector<std::string> labels;
    // The number is the stage's place counted from the lowest, not its id: the ids 7, 4, 2 are
    // numbered 3, 2, 1. Another order of ids would number them wrongly.
    for (std::size_t i = 0; i < stageIdsDescending.size(); ++i)
        labels.push_back(std::to_string(stageIdsDescending.size() - i) + ". " +
                         localization.Get(LocalizationKeys::StagePlanetKey(stageIdsDescending[i])));
    return labels;
}

std::string SeasonRemaining(const ILocalizationService& localization, Engine::DateTime nowUtc,
                            std::optional<Engine::DateTime> seasonEndUtc)
{
    const auto end = seasonEndUtc.value_or(TimeFormatUtil::GetMonthEndUtc(nowUtc));
    // A season end already behind nowUtc gives a negative span, which is raised to zero so that no
    // negative days or hours are written.
    const auto left = std::max(end - nowUtc, Engine::TimeSpan::Zero());
    return localization.Get(
        LocalizationKeys::RankingSeasonRemainingFormat,
        std::array{Engine::FormatArg(left.Days()), Engine::FormatArg(left.Hours()), Engine::FormatArg(left.Minutes())});
}

} // namespace Quellmark::Ui::RankingTexts
