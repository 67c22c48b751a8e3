#pragma once

#include <cstdint>
#include <string_view>

// The small entries of the Horde save record's per-theme lists.

namespace Quellmark {

// The highest difficulty reached in a theme.
struct HordeThemeProgressEntry
{
    static constexpr std::string_view TypeName = "HordeThemeProgressEntry";
    std::int32_t ThemeId = 0;
    std::int32_t HighestDifficulty = 0;

    template <typename Visitor>
    void Describe(Visitor& v)
    {
        v("ThemeId", ThemeId);
        v("HighestDifficulty", HighestDifficulty);
    }

    bool operator==(const HordeThemeProgressEntry&) const = default;
};

// The best progress in one theme and difficulty.
struct HordeThemeMaxProgressEntry
{
    static constexpr std::string_view TypeName = "HordeThemeMaxProgressEntry";
    std::int32_t ThemeId = 0;
    std::int32_t Difficulty = 0;
    std::int32_t MaxProgress = 0;

    template <typename Visitor>
    void Describe(Visitor& v)
    {
        v("ThemeId", ThemeId);
        v("Difficulty", Difficulty);
        v("MaxProgress", MaxProgress);
    }

    bool operator==(const HordeThemeMaxProgressEntry&) const = default;
};

// The best score in one theme and difficulty.
struct HordeStageHighScoreEntry
{
    static constexpr std::string_view TypeName = "HordeStageHighScoreEntry";
    std::int32_t ThemeId = 0;
    std::int32_t Difficulty = 0;
    std::int64_t HighScore = 0;

    template <typename Visitor>
    void Describe(Visitor& v)
    {
        v("ThemeId", ThemeId);
        v("Difficulty", Difficulty);
        v("HighScore", HighScore);
    }

    bool operator==(const HordeStageHighScoreEntry&) const = default;
};

} // namespace Quellmark
