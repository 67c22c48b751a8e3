#pragma once

#include "framework/FrameworkForward.h"

#include <cstdint>

namespace Quellmark {

class IWaveService;
struct ScaledEnemyData;

// The spawn records of the enemies that bosses bring in: scaled for the stage on show by the wave
// service when there is one, else the row's own; empty, with no template address, for an id without
// a row. The wave service is looked up on first need.
class BossSpawnRecords final
{
public:
    explicit BossSpawnRecords(const Tavrik::DataExtensions::IConfigsProvider& configsProvider);

    ScaledEnemyData BuildScaledData(std::int32_t enemyId);

private:
    const Tavrik::DataExtensions::IConfigsProvider& _configsProvider;
    IWaveService* _waveService = nullptr;
};

} // namespace Quellmark
