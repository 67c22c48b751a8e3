#pragma once

#include "game/data/configs/HordeConfigs.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

// The grade of a Horde rank within its tier, one rule for the ranking's rows, where the board shows
// them, and for the week's settlement. A tier's grade rows, sorted by grade, split the ranks into bands:
// each from its row's cut-line to the rank before the next row's, the last without an end, and a rank
// before the first cut-line in the first band. A tier without rows takes the cut-lines that the game's
// tables give every tier.
namespace Quellmark::HordeGrades {

// The first ranks of grades 1 to 4 where a tier has no rows: 1 to 4, 5 to 19, 20 to 49, 50 on.
inline constexpr std::array<std::int32_t, 4> DefaultCutlines{1, 5, 20, 50};

// The index of the band that the rank lies in; the rows must not be empty.
inline std::size_t BandOfRank(const std::vector<HordeTierRewardConfig>& gradesByGrade, std::int32_t rank)
{
    std::size_t band = 0;
    while (band + 1 < gradesByGrade.size() && rank >= gradesByGrade[band + 1].RankingCutline)
        ++band;
    return band;
}

inline std::int32_t GradeOfRank(const std::vector<HordeTierRewardConfig>& gradesByGrade, std::int32_t rank)
{
    if (!gradesByGrade.empty())
        return gradesByGrade[BandOfRank(gradesByGrade, rank)].Grade;
    std::int32_t grade = 1;
    while (grade < static_cast<std::int32_t>(DefaultCutlines.size()) && rank >= DefaultCutlines[grade])
        ++grade;
    return grade;
}

} // namespace Quellmark::HordeGrades
