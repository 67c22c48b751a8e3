/*
 * Stateless calculations whose results depend on the arguments alone. The two rotation helpers
 * wrap round the theme count, and the boss lookup goes from themes to stages to waves, reading a
 * wave's id list through FirstBossId.
 */
#include "game/modes/horde/ui/HordeLobbyRules.h"

#include "engine/core/Numbers.h"
#include "engine/core/Utf8.h"

namespace Quellmark::Ui::HordeLobbyRules {

std::int32_t SecondsUntilThemeOpen(std::int32_t themeRotationOrder, std::int32_t todayRotationOrder,
                                   std::int32_t themeCount, std::int32_t secondsUntilNextTheme)
{
    if (themeCount <= 0)
        return 0;
    // With 7 themes, order 1 and today's order 6 give 2 days ahead, so 3600 seconds to the next
    // theme make 3600 + 86400 = 90000. The second remainder keeps the result from going negative
    // when today's order exceeds the other two together.
    const auto daysAhead =
        ((themeRotationOrder + themeCount - todayRotationOrder) % themeCount + themeCount) % themeCount;
    if (daysAhead <= 0)
        return 0;
    return secondsUntilNextTheme + (daysAhead - 1) * SecondsPerDay;
}

std::int32_t StepIndex(std::int32_t index, std::int32_t step, std::int32_t count)
{
    if (count <= 0)
        return 0;
    // A C++ remainder keeps the dividend's sign: from index 0, a step of -1 among 5 gives -1, and
    // adding the count turns it into 4.
    return ((index + step) % count + count) % count;
}

std::optional<std::int32_t> FirstBossId(std::string_view ids)
{
    const auto first = ids.substr(0, ids.find('|'));
    const auto parsed = Engine::TryParseInt32(Engine::Utf8::Trim(first));
    if (!parsed || *parsed <= 0)
        return std::nullopt;
    return parsed;
}

std::map<std::int32_t, std::int32_t> ThemeBossEnemyIds(const std::vector<HordeThemeConfig>& themes,
                                                       const std::vector<HordeStageConfig>& stages,
                                                       const std::vector<HordeWaveConfig>& waves)
{
    // Each theme's easiest stage, by its id.
    std::map<std::int32_t, const HordeStageConfig*> easiest;
    for (const auto& theme : themes)
        for (const auto& stage : stages)
            if (stage.ThemeId == theme.ThemeId)
            {
                // A new entry starts as null, meaning no stage yet. Entries are made only for a
                // matching stage, so none is still null in the loop below.
                auto& held = easiest[theme.ThemeId];
                if (!held || stage.Difficulty < held->Difficulty)
                    held = &stage;
            }
    std::map<std::int32_t, std::int32_t> themeOfStage;
    for (const auto& [themeId, stage] : easiest)
        themeOfStage[stage->Id] = themeId;

    std::map<std::int32_t, std::int32_t> bossWave;
    std::map<std::int32_t, std::int32_t> bosses;
    for (const auto& wave : waves)
    {
        const auto theme = themeOfStage.find(wave.StageId);
        if (wave.BossEnemyIds.empty() || theme == themeOfStage.end())
            continue;
        const auto recorded = bossWave.find(theme->second);
        if (recorded != bossWave.end() && wave.WaveIndex <= recorded->second)
            continue;
        // The wave index is recorded only along with a parsed id, so a later wave with an
        // unreadable list leaves the earlier boss in place.
        if (const auto boss = FirstBossId(wave.BossEnemyIds))
        {
            bossWave[theme->second] = wave.WaveIndex;
            bosses[theme->second] = *boss;
        }
    }
    return bosses;
}

} // namespace Quellmark::Ui::HordeLobbyRules
