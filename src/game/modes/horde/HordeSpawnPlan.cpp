/*
 * Turns the text lists of a wave row into spawn data. BuildStream parses the enemy ids, has the
 * board scale each one and gives the resulting enemies their weights, while BuildBossSchedule
 * pairs spawn times with boss ids. No state is kept between calls: results go into the returned
 * stream or the caller's vector.
 */
#include "game/modes/horde/HordeSpawnPlan.h"

#include "engine/core/Numbers.h"
#include "engine/core/Utf8.h"

namespace Quellmark::Modes {

std::vector<std::int32_t> HordeSpawnPlan::ParseInts(std::string_view text)
{
    std::vector<std::int32_t> numbers;
    if (text.empty())
        return numbers;
    // An unreadable item is skipped without ending the parse: "3|x|5" gives 3 and 5.
    for (const auto& item : Engine::Utf8::Split(text, "|"))
        if (const auto number = Engine::TryParseInt32(item))
            numbers.push_back(*number);
    return numbers;
}

std::int32_t HordeSpawnPlan::ParseSpawnWeights(std::string_view text, std::int32_t enemyCount,
                                               std::vector<std::int32_t>& weights)
{
    const auto items = text.empty() ? std::vector<std::string>{} : Engine::Utf8::Split(text, "|");
    std::int32_t total = 0;
    // The loop runs over enemies, not items, so missing items count as 1 and surplus ones are
    // ignored. "5|0|x" for four enemies gives 5, 1, 1, 1 and a total of 8.
    for (std::int32_t i = 0; i < enemyCount; ++i)
    {
        std::int32_t weight = 1;
        if (static_cast<std::size_t>(i) < items.size())
            if (const auto parsed = Engine::TryParseInt32(items[static_cast<std::size_t>(i)]); parsed && *parsed > 0)
                weight = *parsed;
        weights.push_back(weight);
        // A saturating sum keeps huge weights from overflowing into a negative total.
        total = Engine::SaturatingAdd(total, weight);
    }
    return total;
}

std::optional<ScaledEnemyData> HordeSpawnPlan::TryBuildScaledEnemyData(const Contracts::IWaveBoard& board,
                                                                       std::int32_t enemyId,
                                                                       const HordeStageConfig& stage,
                                                                       const HordeWaveConfig& wave)
{
    auto data = board.ScaleEnemy(enemyId, stage, wave);
    if (data)
        data->MineralReward = 0;
    return data;
}

std::unique_ptr<HordeSpawnPlan::SpawnStream>
HordeSpawnPlan::BuildStream(Contracts::IWaveBoard& board, const HordeStageConfig& stage, const HordeWaveConfig& wave)
{
    auto stream = std::make_unique<SpawnStream>();
    for (const auto id : ParseInts(wave.EnemyIds))
        if (auto data = TryBuildScaledEnemyData(board, id, stage, wave))
            stream->EnemyDataList.push_back(*data);
    // Sized by the enemies that got a scaled row, so both lists have the same length and share an
    // index.
    stream->TotalWeight = ParseSpawnWeights(wave.SpawnWeights, static_cast<std::int32_t>(stream->EnemyDataList.size()),
                                            stream->SpawnWeights);
    // With no usable enemy the total is 0, which makes IsComplete true from the start (0 >= 0).
    stream->TotalEnemiesToSpawn = stream->EnemyDataList.empty() ? 0 : wave.EnemyCount;
    stream->SpawnInterval = wave.SpawnInterval;
    stream->Pattern = board.SpawnPattern(wave.SpawnPattern);
    return stream;
}

std::int32_t HordeSpawnPlan::BuildBossSchedule(const HordeWaveConfig& wave, std::vector<BossEntry>& schedule)
{
    if (!wave.IsBossWave || wave.BossSpawnTimes.empty() || wave.BossEnemyIds.empty())
        return 0;
    const auto times = Engine::Utf8::Split(wave.BossSpawnTimes, "|");
    const auto ids = Engine::Utf8::Split(wave.BossEnemyIds, "|");
    // Times and ids belong together by position, so lists of unequal length add nothing at all.
    if (times.size() != ids.size())
        return 0;
    std::int32_t added = 0;
    for (std::size_t i = 0; i < times.size(); ++i)
    {
        const auto time = Engine::TryParseFloat(times[i]);
        const auto id = Engine::TryParseInt32(ids[i]);
        // A pair is dropped when either half is unreadable. Times "10|x|30" with ids "7|8|9" add
        // boss 7 at 10 and boss 9 at 30, and the answer is 2.
        if (!time || !id)
            continue;
        schedule.push_back({.TimeSeconds = *time, .EnemyId = *id, .Spawned = false});
        ++added;
    }
    return added;
}

} // namespace Quellmark::Modes
