/*
 * Turns the grade weight rows into two arrays indexed by grade, one for normal and one for premium
 * draws, with a total for each. The constructor does the work: it filters and clamps the rows,
 * then ResolveTable sums each array and swaps in the fallback where the sum is 0. After that the
 * object does not change, and the getters just pick a table by the flag.
 */
#include "game/meta/traits/TraitGradeWeightTable.h"

#include "engine/core/EnumNames.h"
#include "game/platform/DevLog.h"

#include <algorithm>
#include <fmt/format.h>
#include <numeric>

namespace Quellmark {

namespace {

constexpr std::string_view EmptyTableError =
    "[Trait] 등급 가중치 시트가 비어 폴백 확률표를 사용한다 - 시트 등록을 확인하라";

} // namespace

TraitGradeWeightTable::TraitGradeWeightTable(const std::vector<TraitGradeWeightConfig>* rows)
{
    if (!rows)
        DevLog::LogError(EmptyTableError);
    else
    {
        // Presence is tracked apart from the weights, since a row may hold a weight of 0 and still
        // count as there.
        std::array<bool, GradeCount> seen{};
        std::size_t seenCount = 0;
        for (const auto& row : *rows)
        {
            auto grade = static_cast<std::int32_t>(row.Grade);
            if (grade < 0 || grade >= static_cast<std::int32_t>(GradeCount))
            {
                DevLog::LogError(fmt::format("[Trait] 등급 가중치 Id {} 의 등급 값이 범위를 벗어나 무시한다", row.Id));
                continue;
            }
            if (seen[grade])
                DevLog::LogError(fmt::format("[Trait] 등급 가중치에 {} 등급 행이 중복돼 마지막 행으로 덮어쓴다",
                                             Engine::EnumToString(row.Grade)));
            else
            {
                seen[grade] = true;
                ++seenCount;
            }
            // A negative weight becomes 0, so it cannot pull the total down.
            _normalWeights[grade] = std::max(0, row.NormalWeight);
            _premiumWeights[grade] = std::max(0, row.PremiumWeight);
        }
        if (seenCount == 0)
            DevLog::LogError(EmptyTableError);
        else if (seenCount != GradeCount)
            DevLog::LogError(
                fmt::format("[Trait] 등급 가중치 시트에 {} 등급 중 {} 등급만 있어 누락 등급은 가중치 0 이 된다",
                            GradeCount, seenCount));
    }
    // Needed for null or empty rows too: the arrays are still all 0 then, and both tables take
    // their fallback.
    _normalTotal = ResolveTable(_normalWeights, FallbackNormalWeights);
    _premiumTotal = ResolveTable(_premiumWeights, FallbackPremiumWeights);
}

std::span<const std::int32_t> TraitGradeWeightTable::GetWeights(bool usePremiumTable) const
{
    return usePremiumTable ? std::span<const std::int32_t>(_premiumWeights)
                           : std::span<const std::int32_t>(_normalWeights);
}

std::int32_t TraitGradeWeightTable::GetTotal(bool usePremiumTable) const
{
    return usePremiumTable ? _premiumTotal : _normalTotal;
}

std::int32_t TraitGradeWeightTable::ResolveTable(std::array<std::int32_t, GradeCount>& weights,
                                                 const std::array<std::int32_t, GradeCount>& fallback)
{
    // Summed in 64 bits so that large weights cannot wrap: five of 1,000,000,000 make
    // 5,000,000,000, which is returned as INT32_MAX.
    auto total = std::accumulate(weights.begin(), weights.end(), std::int64_t{0});
    if (total > 0)
        return static_cast<std::int32_t>(std::min<std::int64_t>(total, INT32_MAX));
    weights = fallback;
    return std::accumulate(weights.begin(), weights.end(), 0);
}

} // namespace Quellmark
