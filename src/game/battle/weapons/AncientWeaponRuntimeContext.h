#pragma once

#include "framework/FrameworkForward.h"
#include "game/contracts/GameForward.h"

#include <cstdint>
#include <string_view>

namespace Engine {
class AssetCatalog;
}

namespace Quellmark {

namespace Contracts {
class IAegisCombatState;
class IMicroCombatState;
class IOverdriveCombatState;
class IUnitMatchedWeaponState;
} // namespace Contracts
class BoardBounds;
class CameraController;
class GameSessionModel;
class ICombatService;
class IEnemySpawnerService;
class IUnitService;

// The battle services that every weapon runtime may use, made once and shared by all. A pointer may be
// empty where the battle has no such service; the runtimes skip what it would have done.
struct AncientWeaponRuntimeContext
{
    const Tavrik::DataExtensions::IConfigsProvider* Configs = nullptr;
    const Contracts::IAncientWeaponService* Weapons = nullptr;
    ICombatService* Combat = nullptr;
    IEnemySpawnerService* Enemies = nullptr;
    Contracts::IDamageTextService* DamageText = nullptr;
    GameSessionModel* Session = nullptr;
    const BoardBounds* Board = nullptr;
    const CameraController* Camera = nullptr;
    Tavrik::Services::IRngService* Rng = nullptr;
    Contracts::IVfxService* Vfx = nullptr;
    Tavrik::Services::Commands::ICommandService<GameSessionModel>* Commands = nullptr;
    Tavrik::Services::IMessageBrokerService* MessageBroker = nullptr;
    Contracts::IOverdriveCombatState* OverdriveState = nullptr;
    Contracts::IDebuffService* Debuffs = nullptr;
    Contracts::IMicroCombatState* MicroState = nullptr;
    Contracts::IAegisCombatState* AegisState = nullptr;
    Contracts::IUnitMatchedWeaponState* MatchedWeaponState = nullptr;
    const IUnitService* Units = nullptr;
    // Plays each weapon's cast sound.
    IAudioService* Audio = nullptr;
    // Where the weapons' views and trails are loaded from.
    Engine::AssetCatalog* Catalog = nullptr;

    // The current value of upgradable parameter 1, 2 or 3; 0 without a row.
    float GetUpgradeValue(std::int32_t weaponId, std::int32_t paramOrder) const;
    float GetDamage(std::int32_t weaponId) const;
    float GetEffect(std::int32_t weaponId, std::string_view effectKey, float fallback) const;
};

} // namespace Quellmark
