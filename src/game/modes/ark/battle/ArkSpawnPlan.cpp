/*
 * Builds the spawn plan of a stage from its text lists and the modules' factors. The id lists
 * decide which entries exist, and the counts, intervals and times are matched to them by position.
 * Each enemy is first scaled by the stage's coefficients; elites are then weakened by the modules
 * and given a health bar, while normal groups have their number reduced. The result also carries
 * the total enemy count and the time limit, and IsDrained reads the progress that is later written
 * into its groups and entries.
 */
#include "game/modes/ark/battle/ArkSpawnPlan.h"

#include "engine/core/Numbers.h"
#include "game/data/configs/EnemyConfigs.h"
#include "game/modes/ark/battle/ArkBattleRows.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Quellmark::Modes {

namespace {

// Keeps one value for each piece so that positions still line up across lists: "3||5" gives 3, 0,
// 5, and a trailing '|' adds one more 0.
template <typename T, typename Read>
std::vector<T> ParsePieces(std::string_view text, Read read)
{
    std::vector<T> values;
    if (text.empty())
        return values;
    std::size_t start = 0;
    while (true)
    {
        const auto end = text.find('|', start);
        const auto piece = text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
        values.push_back(read(piece).value_or(T{}));
        if (end == std::string_view::npos)
            break;
        start = end + 1;
    }
    return values;
}

// Nothing past the end lets the caller tell a list that is too short from a 0 that stands in it.
template <typename T>
std::optional<T> At(const std::vector<T>& values, std::size_t index)
{
    if (index < values.size())
        return values[index];
    return std::nullopt;
}

// A group that exists never shrinks to nothing: 3 enemies at 0.1 round to 0 and are raised to 1,
// while 10 at 0.75 give 7.5 and then 8. Factors of 1 and above return the count unchanged, so
// modules cannot enlarge a group here.
std::int32_t ReducedCount(std::int32_t count, float multiplier)
{
    if (multiplier >= 1.0f)
        return count;
    return std::max(1, Engine::RoundToInt(static_cast<double>(count) * static_cast<double>(multiplier)));
}

} // namespace

std::vector<std::int32_t> ArkSpawnPlan::ParseInts(std::string_view text)
{
    return ParsePieces<std::int32_t>(text, [](std::string_view piece) { return Engine::TryParseInt32(piece); });
}

std::vector<float> ArkSpawnPlan::ParseFloats(std::string_view text)
{
    return ParsePieces<float>(text, [](std::string_view piece) { return Engine::TryParseFloat(piece); });
}

std::int64_t ArkSpawnPlan::ScaleHp(std::int64_t value, float coefficient)
{
    return Engine::ToInt64Saturating(static_cast<double>(value) * static_cast<double>(coefficient));
}

std::int32_t ArkSpawnPlan::ScaleToInt(std::int32_t value, float coefficient)
{
    return Engine::ToInt32Saturating(static_cast<double>(value) * static_cast<double>(coefficient));
}

std::int64_t ArkSpawnPlan::ScaleDownHpMin1(std::int64_t value, float multiplier)
{
    return std::max<std::int64_t>(1,
                                  Engine::RoundToInt64(static_cast<double>(value) * static_cast<double>(multiplier)));
}

std::int32_t ArkSpawnPlan::ScaleDownToIntMin1(std::int32_t value, float multiplier)
{
    return std::max(1, Engine::RoundToInt(static_cast<double>(value) * static_cast<double>(multiplier)));
}

std::optional<ScaledEnemyData>
ArkSpawnPlan::TryBuildScaledEnemyData(const Tavrik::DataExtensions::IConfigsProvider& configs, std::int32_t enemyId,
                                      const ArkStageConfig& stage)
{
    const auto row = ArkBattleRow<EnemyConfig>(configs, enemyId);
    if (!row)
        return std::nullopt;
    auto data = EnemyConfigExtensions::ToScaledData(*row);
    // A coefficient of 0 keeps the row's hit points, while an attack coefficient of 0 disarms.
    data.Hp = ScaleHp(row->BaseHp, stage.HpCoefficient);
    // Truncation can also end at 0, not just a zero coefficient: 3 hit points at 0.25 give 0.75,
    // then 0, and the row's 3 are used instead.
    if (data.Hp <= 0)
        data.Hp = row->BaseHp;
    data.AttackDamage = ScaleToInt(row->AttackDamage, stage.AttackCoefficient);
    // Enemies without ranged damage keep what ToScaledData gave them.
    if (row->RangedAttackDamage > 0)
        data.RangedAttackDamage = ScaleToInt(row->RangedAttackDamage, stage.AttackCoefficient);
    data.MineralReward = 0;
    return data;
}

void ArkSpawnPlan::ApplyEliteModifiers(ScaledEnemyData& data, const ModuleModifiers& modifiers)
{
    // Only factors below 1 act, so a neutral factor skips the rounding and the floor of 1
    // entirely. At 0.5, 101 hit points become 50.5 and round to the even 50.
    if (modifiers.EliteHpMultiplier < 1.0f)
        data.Hp = ScaleDownHpMin1(data.Hp, modifiers.EliteHpMultiplier);
    if (modifiers.EliteDamageMultiplier < 1.0f)
    {
        data.AttackDamage = ScaleDownToIntMin1(data.AttackDamage, modifiers.EliteDamageMultiplier);
        // A ranged damage of 0 must stay 0, as the floor of 1 would otherwise give the elite a
        // ranged hit.
        if (data.RangedAttackDamage > 0)
            data.RangedAttackDamage = ScaleDownToIntMin1(data.RangedAttackDamage, modifiers.EliteDamageMultiplier);
    }
}

void ArkSpawnPlan::ApplyEliteHpBar(ScaledEnemyData& data)
{
    data.ShowHpBar = true;
    // An offset of exactly 0 is read as not set; any other offset from the enemy's data is kept.
    if (data.HpBarYOffset == 0.0f)
        data.HpBarYOffset = DefaultEliteHpBarYOffset;
}

ArkSpawnPlan ArkSpawnPlan::Build(const Tavrik::DataExtensions::IConfigsProvider& configs, const ArkStageConfig& stage,
                                 const ModuleModifiers& modifiers)
{
    ArkSpawnPlan plan;
    const auto enemyIds = ParseInts(stage.EnemyIds);
    const auto enemyCounts = ParseInts(stage.EnemyCounts);
    const auto intervals = ParseFloats(stage.SpawnIntervals);
    for (std::size_t i = 0; i < enemyIds.size(); ++i)
    {
        auto data = TryBuildScaledEnemyData(configs, enemyIds[i], stage);
        // A skipped id does not shift the rest, because the lists are read by i and not by the
        // number of groups added.
        if (!data)
            continue;
        const auto given = At(enemyCounts, i);
        // A count that is present but below 1 removes the group, and so does a piece that cannot
        // be read, since it parses to 0. A count missing from the end of the list means one enemy.
        if (given && *given < 1)
            continue;
        const auto count = ReducedCount(given.value_or(1), modifiers.NormalCountMultiplier);
        plan._normalGroups.push_back({.Data = std::move(*data),
                                      .TotalCount = count,
                                      .SpawnInterval = At(intervals, i).value_or(DefaultSpawnIntervalSeconds)});
        // Adds the reduced count, so the total matches what the groups will release.
        plan._totalEnemyCount = Engine::SaturatingAdd(plan._totalEnemyCount, count);
    }

    const auto eliteIds = ParseInts(stage.EliteEnemyIds);
    const auto eliteCounts = ParseInts(stage.EliteEnemyCounts);
    const auto eliteTimes = ParseFloats(stage.EliteSpawnTimes);
    for (std::size_t i = 0; i < eliteIds.size(); ++i)
    {
        auto data = TryBuildScaledEnemyData(configs, eliteIds[i], stage);
        if (!data)
            continue;
        ApplyEliteModifiers(*data, modifiers);
        ApplyEliteHpBar(*data);
        // The modules' count factor is not applied to elites; they are weakened but not thinned
        // out.
        const auto count = At(eliteCounts, i).value_or(1);
        if (count < 1)
            continue;
        plan._eliteEntries.push_back({.Data = std::move(*data),
                                      .Count = count,
                                      .SpawnTimeSeconds = At(eliteTimes, i).value_or(DefaultEliteSpawnTimeSeconds)});
        plan._totalEnemyCount = Engine::SaturatingAdd(plan._totalEnemyCount, count);
    }
    plan._timeLimitSeconds = stage.TimeLimit;
    return plan;
}

// Says only that nothing is left to spawn, not that the spawned enemies are dead. A plan with no
// groups and no elites is drained from the start.
bool ArkSpawnPlan::IsDrained() const
{
    return std::ranges::all_of(_normalGroups, [](const NormalGroup& group) { return group.IsComplete(); }) &&
           std::ranges::all_of(_eliteEntries, [](const EliteEntry& entry) { return entry.Spawned; });
}

} // namespace Quellmark::Modes
