#pragma once

#include "framework/FrameworkForward.h"
#include "game/contracts/GameForward.h"

#include <memory>
#include <vector>

namespace Quellmark {

class BoardBounds;
class GameSessionModel;
class IEnemySpawnerService;
class IGroundZoneService;
class IInGameUnitUpgradeService;
class ISkillElementUpgradeRegistry;
class ISpinningShurikenService;
class ISubSkillRegistry;
class IUnitService;
namespace Contracts {
class IUnitRowOverrides;
class IModuleDamageProvider;
class IUnitMatchedWeaponState;
} // namespace Contracts

// What the sub-skill handlers and binders work with. The unit service, the configs, the random numbers,
// the broker and the unit collection are required; a handler or binder whose other required service
// is absent is not made.
struct UnitSubSkillServices
{
    IUnitService& Units;
    const Tavrik::DataExtensions::IConfigsProvider& Configs;
    Tavrik::Services::IRngService& Rng;
    Tavrik::Services::IMessageBrokerService& MessageBroker;
    const IUnitCollectionService& UnitCollection;
    IGameSessionModel& Session;
    const BoardBounds& Board;
    const IEnemySpawnerService& EnemySpawner;
    // The rows without the Horde run's scaling, for the look-ups of a second sub-skill's row.
    const IUnitSubSkillStatsResolver* PlainRows = nullptr;
    Tavrik::Services::Commands::ICommandService<GameSessionModel>* Commands = nullptr;
    IGroundZoneService* GroundZones = nullptr;
    ISpinningShurikenService* Shurikens = nullptr;
    Contracts::IDebuffService* Debuffs = nullptr;
    Contracts::IVfxService* Vfx = nullptr;
    Contracts::ITraitEffectService* Traits = nullptr;
    const Contracts::IUnitMatchedWeaponState* MatchedWeapons = nullptr;
    const Contracts::IUnitRowOverrides* RowOverrides = nullptr;
    Contracts::IModuleDamageProvider* ModuleDamage = nullptr;
    IInGameUnitUpgradeService* UnitUpgrades = nullptr;
    const ISkillElementUpgradeRegistry* ElementUpgrades = nullptr;
};

// Registers every sub-skill handler in the registry and makes the binders that listen to the battle's
// messages. The caller keeps what is returned for as long as the registry serves battles and lets it go
// before the broker: that ends every subscription.
std::vector<std::shared_ptr<void>> RegisterUnitSubSkills(ISubSkillRegistry& registry,
                                                         const UnitSubSkillServices& services);

} // namespace Quellmark
