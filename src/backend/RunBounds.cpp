#include "backend/RunBounds.h"

#include "backend/ServerContent.h"
#include "engine/core/JsonValue.h"
#include "engine/core/Utf8.h"

#include <algorithm>
#include <charconv>
#include <map>
#include <string>
#include <vector>

namespace Backend {
namespace {

std::int64_t IntegerOf(const Engine::JsonValue& row, std::string_view key, std::int64_t otherwise = 0)
{
    const Engine::JsonValue* value = row.Find(key);
    return value && value->IsInteger() ? value->AsInt64() : otherwise;
}

std::string TextOf(const Engine::JsonValue& row, std::string_view key)
{
    const Engine::JsonValue* value = row.Find(key);
    return value && value->IsString() ? value->AsString() : std::string();
}

bool FlagOf(const Engine::JsonValue& row, std::string_view key)
{
    const Engine::JsonValue* value = row.Find(key);
    return value && value->IsBool() && value->AsBool();
}

// The numbers of a "1|2|3" list, as the game parses them.
std::vector<std::int64_t> Numbers(const std::string& list)
{
    std::vector<std::int64_t> numbers;
    for (std::string_view part : Engine::Utf8::Split(list, "|"))
    {
        std::int64_t number = 0;
        auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), number);
        if (error == std::errc() && end == part.data() + part.size())
            numbers.push_back(number);
    }
    return numbers;
}

std::size_t Parts(const std::string& list)
{
    return list.empty() ? 0 : Engine::Utf8::Split(list, "|").size();
}

// The enemies that one Horde wave row sends: its stream, its elites (one for an id without a count)
// and the bosses of a boss wave.
std::int64_t HordeWaveSpawns(const Engine::JsonValue& wave)
{
    std::int64_t spawns = std::max<std::int64_t>(IntegerOf(wave, "EnemyCount"), 0);
    const std::size_t elites = Parts(TextOf(wave, "EliteEnemyIds"));
    const std::vector<std::int64_t> eliteCounts = Numbers(TextOf(wave, "EliteEnemyCounts"));
    for (std::size_t i = 0; i < elites; ++i)
        spawns += i < eliteCounts.size() ? std::max<std::int64_t>(eliteCounts[i], 0) : 1;
    if (FlagOf(wave, "IsBossWave"))
        spawns += static_cast<std::int64_t>(Parts(TextOf(wave, "BossEnemyIds")));
    return spawns;
}

// The combat settings' row, or the game's own defaults when the table has none.
struct HordeScoring
{
    std::int64_t Difficulty = 100000;
    std::int64_t WaveClear = 500;
    std::int64_t BossKill = 50;
    std::int64_t EliteKill = 10;
    std::int64_t NormalKill = 1;
    std::int64_t TotalWaves = 20;
};

HordeScoring ScoringOf(const std::vector<Engine::JsonValue>& rows)
{
    HordeScoring scoring;
    if (rows.empty())
        return scoring;
    const Engine::JsonValue& row = rows.front();
    scoring.Difficulty = IntegerOf(row, "ScoreDifficultyCoeff");
    scoring.WaveClear = IntegerOf(row, "ScoreWaveClearCoeff");
    scoring.BossKill = IntegerOf(row, "ScoreBossKillCoeff");
    scoring.EliteKill = IntegerOf(row, "ScoreEliteKillCoeff");
    scoring.NormalKill = IntegerOf(row, "ScoreNormalKillCoeff");
    scoring.TotalWaves = IntegerOf(row, "TotalWaves");
    return scoring;
}

} // namespace

RunBounds::RunBounds(const ServerContent& content)
    : _content(content)
{}

std::int64_t RunBounds::MaxHordeScore() const
{
    const HordeScoring scoring = ScoringOf(_content.ConfigRows("HordeCombatSettingsConfigs"));
    std::map<std::int64_t, std::int64_t> spawnsByStage;
    for (const Engine::JsonValue& wave : _content.ConfigRows("HordeWaveConfigs"))
        spawnsByStage[IntegerOf(wave, "StageId")] += HordeWaveSpawns(wave);
    const std::int64_t killCoefficient =
        std::max({scoring.BossKill, scoring.EliteKill, scoring.NormalKill, std::int64_t{0}});
    std::int64_t highest = 0;
    for (const Engine::JsonValue& stage : _content.ConfigRows("HordeStageConfigs"))
    {
        const std::int64_t score = scoring.Difficulty * IntegerOf(stage, "Difficulty") +
                                   scoring.WaveClear * scoring.TotalWaves +
                                   killCoefficient * spawnsByStage[IntegerOf(stage, "Id")];
        highest = std::max(highest, score);
    }
    return highest;
}

std::optional<std::int32_t> RunBounds::StageWaves(std::int32_t stageId) const
{
    std::optional<std::int32_t> waves;
    for (const Engine::JsonValue& wave : _content.ConfigRows("WaveConfigs"))
        if (IntegerOf(wave, "StageId") == stageId)
            waves = std::max(waves.value_or(0), static_cast<std::int32_t>(IntegerOf(wave, "WaveIndex")));
    return waves;
}

} // namespace Backend
