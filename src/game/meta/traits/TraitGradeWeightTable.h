#pragma once

#include "game/data/configs/TraitConfigs.h"

#include <array>
#include <cstdint>
#include <span>
#include <vector>

namespace Quellmark {

// The weights of the five trait grades in normal and premium draws, from the grade weight rows. A
// table whose weights sum to 0 falls back to its built-in weights; each table by itself.
class TraitGradeWeightTable final
{
public:
    static constexpr std::size_t GradeCount = 5;
    static constexpr std::array<std::int32_t, GradeCount> FallbackNormalWeights{50, 30, 15, 4, 1};
    static constexpr std::array<std::int32_t, GradeCount> FallbackPremiumWeights{0, 0, 0, 90, 10};

    // Logs a missing, partial, out-of-range or duplicate row and goes on.
    explicit TraitGradeWeightTable(const std::vector<TraitGradeWeightConfig>* rows);

    // Indexed by grade.
    std::span<const std::int32_t> GetWeights(bool usePremiumTable) const;
    std::int32_t GetTotal(bool usePremiumTable) const;

private:
    static std::int32_t ResolveTable(std::array<std::int32_t, GradeCount>& weights,
                                     const std::array<std::int32_t, GradeCount>& fallback);

    std::array<std::int32_t, GradeCount> _normalWeights{};
    std::array<std::int32_t, GradeCount> _premiumWeights{};
    std::int32_t _normalTotal = 0;
    std::int32_t _premiumTotal = 0;
};

} // namespace Quellmark
