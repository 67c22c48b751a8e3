/*
 * Builds an enemy's scaled data by its id: an id without a config row gives default data,
 * otherwise the wave service does the scaling.
 */
#include "game/battle/bosses/BossSpawnRecords.h"

#include "framework/data/IConfigsProvider.h"
#include "framework/services/MainInstaller.h"
#include "game/battle/waves/IWaveService.h"
#include "game/data/configs/EnemyConfigs.h"
#include "game/data/spawn/EnemySpawnRecords.h"

namespace Quellmark {

BossSpawnRecords::BossSpawnRecords(const Tavrik::DataExtensions::IConfigsProvider& configsProvider)
    : _configsProvider(configsProvider)
{}

ScaledEnemyData BossSpawnRecords::BuildScaledData(std::int32_t enemyId)
{
    const auto row = _configsProvider.TryGetConfig<EnemyConfig>(enemyId);
    if (!row)
        return {};
    // Only a found service is kept; after a miss the next call looks again.
    if (!_waveService)
    {
        const auto found = Tavrik::Services::MainInstaller::TryResolve<IWaveService>();
        _waveService = found ? found->get() : nullptr;
    }
    // Without a wave service the config row is converted directly.
    return _waveService ? _waveService->BuildScaledEnemyData(enemyId) : EnemyConfigExtensions::ToScaledData(*row);
}

} // namespace Quellmark
