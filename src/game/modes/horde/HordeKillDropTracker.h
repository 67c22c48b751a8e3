#pragma once

#include "framework/FrameworkForward.h"
#include "game/data/configs/HordeConfigs.h"

#include <map>
#include <optional>
#include <random>
#include <vector>

namespace Quellmark {
class GameSessionModel;
namespace Contracts {
class IHordeUpgradeService;
}
} // namespace Quellmark

namespace Quellmark::Modes {

// The grade of every enemy that the Horde runner placed, and the minerals and gas that a kill of each
// grade drops: the grade's rate plus the bought drop upgrade, in percent, each hundred a sure unit and
// the rest a chance, drawn from a generator of its own.
class HordeKillDropTracker final
{
public:
    HordeKillDropTracker(const Tavrik::DataExtensions::IConfigsProvider& configs,
                         const Contracts::IHordeUpgradeService& upgrades,
                         Tavrik::Services::Commands::ICommandService<GameSessionModel>& commands, std::mt19937 dropRng);

    // Forgets the enemies and reads the drop rows again.
    void ResetForRun();
    void Clear();
    // Takes the entry of an enemy that left, so that once a run's crowd has been this large a placing
    // allocates nothing.
    void Register(std::int32_t instanceId, HordeEnemyGrade grade);
    std::optional<HordeEnemyGrade> TryUntrack(std::int32_t instanceId);
    void RollDrops(HordeEnemyGrade grade);
    std::int32_t RollCountByPercent(float ratePercent);

private:
    const Tavrik::DataExtensions::IConfigsProvider& _configs;
    const Contracts::IHordeUpgradeService& _hordeUpgradeService;
    Tavrik::Services::Commands::ICommandService<GameSessionModel>& _commands;
    std::mt19937 _dropRng;
    std::map<std::int32_t, HordeEnemyGrade> _gradeByInstance;
    std::vector<std::map<std::int32_t, HordeEnemyGrade>::node_type> _spareEntries;
    std::map<HordeEnemyGrade, HordeEnemyDropConfig> _dropByGrade;
};

} // namespace Quellmark::Modes
