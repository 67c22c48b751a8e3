#include "backend/RunBounds.h"

#include "backend/ServerContent.h"
#include "engine/core/Error.h"
#include "engine/core/JsonValue.h"
#include "engine/core/Log.h"
#include "engine/core/Record.h"
#include "engine/core/Utf8.h"
#include "game/data/configs/HordeConfigs.h"
#include "game/data/configs/StageConfigs.h"

#include <algorithm>
#include <charconv>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace Backend {
namespace {

using Quellmark::HordeCombatSettingsConfig;
using Quellmark::HordeStageConfig;
using Quellmark::HordeWaveConfig;
using Quellmark::WaveConfig;

enum class Rows
{
    Optional,
    // Without them no run of their kind can be bounded, and every one is refused.
    Required,
};

// The table's rows as the game reads them; a row that does not read is passed over.
template <typename Row>
std::vector<Row> RowsOf(const ServerContent& content, std::string_view table, Rows need = Rows::Required)
{
    std::vector<Row> rows;
    const std::vector<Engine::JsonValue> stored = content.ConfigRows(table);
    if (stored.empty() && need == Rows::Required)
        Engine::Log::Warning("[Server] The config table {} has no rows; the runs it bounds are refused.", table);
    for (const Engine::JsonValue& json : stored)
    {
        Row row{};
        try
        {
            Engine::FromJson(json, row);
        }
        catch (const Engine::FormatError&)
        {
            continue;
        }
        rows.push_back(std::move(row));
    }
    return rows;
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
std::int64_t SpawnsOf(const HordeWaveConfig& wave)
{
    std::int64_t spawns = std::max(wave.EnemyCount, 0);
    const std::vector<std::int64_t> eliteCounts = Numbers(wave.EliteEnemyCounts);
    const std::size_t elites = Parts(wave.EliteEnemyIds);
    for (std::size_t i = 0; i < elites; ++i)
        spawns += i < eliteCounts.size() ? std::max<std::int64_t>(eliteCounts[i], 0) : 1;
    if (wave.IsBossWave)
        spawns += static_cast<std::int64_t>(Parts(wave.BossEnemyIds));
    return spawns;
}

// The settings row, or the game's own defaults when the table has none.
HordeCombatSettingsConfig ScoringOf(const ServerContent& content)
{
    std::vector<HordeCombatSettingsConfig> rows =
        RowsOf<HordeCombatSettingsConfig>(content, "HordeCombatSettingsConfigs", Rows::Optional);
    return rows.empty() ? HordeCombatSettingsConfig::Defaults() : rows.front();
}

std::int64_t Product(std::int32_t a, std::int64_t b)
{
    return static_cast<std::int64_t>(a) * b;
}

} // namespace

RunBounds::RunBounds(const ServerContent& content)
    : _content(content)
{}

std::int64_t RunBounds::MaxHordeScore() const
{
    const HordeCombatSettingsConfig scoring = ScoringOf(_content);
    std::map<std::int32_t, std::int64_t> spawnsByStage;
    for (const HordeWaveConfig& wave : RowsOf<HordeWaveConfig>(_content, "HordeWaveConfigs", Rows::Optional))
        spawnsByStage[wave.StageId] += SpawnsOf(wave);
    const std::int32_t killCoefficient =
        std::max({scoring.ScoreBossKillCoeff, scoring.ScoreEliteKillCoeff, scoring.ScoreNormalKillCoeff, 0});
    std::int64_t highest = 0;
    for (const HordeStageConfig& stage : RowsOf<HordeStageConfig>(_content, "HordeStageConfigs"))
        highest = std::max(highest, Product(scoring.ScoreDifficultyCoeff, stage.Difficulty) +
                                        Product(scoring.ScoreWaveClearCoeff, scoring.TotalWaves) +
                                        Product(killCoefficient, spawnsByStage[stage.Id]));
    return highest;
}

std::optional<std::int32_t> RunBounds::StageWaves(std::int32_t stageId) const
{
    std::optional<std::int32_t> waves;
    for (const WaveConfig& wave : RowsOf<WaveConfig>(_content, "WaveConfigs"))
        if (wave.StageId == stageId)
            waves = std::max(waves.value_or(0), wave.WaveIndex);
    return waves;
}

} // namespace Backend
