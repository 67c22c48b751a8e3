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
std::vector<Row> RowsOf(const ConfigTableRows& stored, std::string_view table, Rows need = Rows::Required)
{
    std::vector<Row> rows;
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
HordeCombatSettingsConfig ScoringOf(const ConfigTableRows& stored)
{
    std::vector<HordeCombatSettingsConfig> rows =
        RowsOf<HordeCombatSettingsConfig>(stored, "HordeCombatSettingsConfigs", Rows::Optional);
    return rows.empty() ? HordeCombatSettingsConfig::Defaults() : rows.front();
}

std::int64_t Product(std::int32_t a, std::int64_t b)
{
    return static_cast<std::int64_t>(a) * b;
}

} // namespace

// The highest Horde score, with the reads of the tables it was worked out of.
struct RunBounds::HordeBound
{
    ConfigTableRows Scoring;
    ConfigTableRows Waves;
    ConfigTableRows Stages;
    std::int64_t Highest = 0;

    bool Holds(const ConfigTableRows& scoring, const ConfigTableRows& waves, const ConfigTableRows& stages) const
    {
        return Scoring.SameRead(scoring) && Waves.SameRead(waves) && Stages.SameRead(stages);
    }
};

// The waves of each stage, with the read of the table they were worked out of.
struct RunBounds::StageBounds
{
    ConfigTableRows Waves;
    std::map<std::int32_t, std::int32_t> WavesByStage;
};

RunBounds::RunBounds(const ServerContent& content)
    : _content(content)
{}

RunBounds::~RunBounds() = default;

std::int64_t RunBounds::MaxHordeScore() const
{
    ConfigTableRows scoringRows = _content.ConfigRows("HordeCombatSettingsConfigs");
    ConfigTableRows waveRows = _content.ConfigRows("HordeWaveConfigs");
    ConfigTableRows stageRows = _content.ConfigRows("HordeStageConfigs");
    std::lock_guard lock(_mutex);
    if (_horde && _horde->Holds(scoringRows, waveRows, stageRows))
        return _horde->Highest;
    const HordeCombatSettingsConfig scoring = ScoringOf(scoringRows);
    std::map<std::int32_t, std::int64_t> spawnsByStage;
    for (const HordeWaveConfig& wave : RowsOf<HordeWaveConfig>(waveRows, "HordeWaveConfigs", Rows::Optional))
        spawnsByStage[wave.StageId] += SpawnsOf(wave);
    const std::int32_t killCoefficient =
        std::max({scoring.ScoreBossKillCoeff, scoring.ScoreEliteKillCoeff, scoring.ScoreNormalKillCoeff, 0});
    std::int64_t highest = 0;
    for (const HordeStageConfig& stage : RowsOf<HordeStageConfig>(stageRows, "HordeStageConfigs"))
        highest = std::max(highest, Product(scoring.ScoreDifficultyCoeff, stage.Difficulty) +
                                        Product(scoring.ScoreWaveClearCoeff, scoring.TotalWaves) +
                                        Product(killCoefficient, spawnsByStage[stage.Id]));
    _horde = std::make_shared<const HordeBound>(
        HordeBound{std::move(scoringRows), std::move(waveRows), std::move(stageRows), highest});
    return highest;
}

std::optional<std::int32_t> RunBounds::StageWaves(std::int32_t stageId) const
{
    ConfigTableRows waveRows = _content.ConfigRows("WaveConfigs");
    std::lock_guard lock(_mutex);
    if (!_stages || !_stages->Waves.SameRead(waveRows))
    {
        std::map<std::int32_t, std::int32_t> wavesByStage;
        for (const WaveConfig& wave : RowsOf<WaveConfig>(waveRows, "WaveConfigs"))
            wavesByStage[wave.StageId] = std::max(wavesByStage[wave.StageId], wave.WaveIndex);
        _stages = std::make_shared<const StageBounds>(StageBounds{std::move(waveRows), std::move(wavesByStage)});
    }
    auto found = _stages->WavesByStage.find(stageId);
    if (found == _stages->WavesByStage.end())
        return std::nullopt;
    return found->second;
}

} // namespace Backend
