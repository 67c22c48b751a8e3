#pragma once

#include "framework/FrameworkForward.h"
#include "game/contracts/GameForward.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace Quellmark::Contracts {
class IBattleArena;
class IBaseDamageProvider;
class ICriticalProvider;
class IEnemyPace;
class ISkillResearchService;
class IUnitMultiplierProvider;
class IUnitRowOverrides;
class IUWMultiplierProvider;
class IWaveBoard;
enum class WaveRunnerKind : std::int32_t;
} // namespace Quellmark::Contracts

namespace Quellmark {

class BoardBounds;
class CameraController;
class IWaveService;
class UnitStatsResolver;
class WaveService;

// The damage providers that a hit asks, which a side mode may lay its own over.
struct BattleDamageProviders
{
    std::shared_ptr<Contracts::IBaseDamageProvider> Base;
    std::shared_ptr<Contracts::IUnitMultiplierProvider> Unit;
    std::shared_ptr<Contracts::IUWMultiplierProvider> Weapon;
    std::shared_ptr<Contracts::ICriticalProvider> Critical;
};

// A side mode's wave runner, with the binding of the services that the mode made beside it and that the
// fixed order places right after the wave service; none when the mode binds nothing there.
struct ModeWaveRunnerParts
{
    std::shared_ptr<IWaveService> Runner;
    std::function<void()> BindAfterWaves;
};

// A side mode's own wave runner on the battle's board, for the runs whose mode names its kind.
struct ModeWaveRunnerFactory
{
    Contracts::WaveRunnerKind Kind;
    std::function<ModeWaveRunnerParts(Contracts::IWaveBoard&, Contracts::IBattleArena&)> Make;
};

// What the battle's installer is given by the composition root.
struct BattleInstallerDependencies
{
    Contracts::ServiceBinder& Binder;
    std::shared_ptr<Tavrik::DataExtensions::IConfigsProvider> Configs;
    // The arena and the battle camera; without a board the arena's services are not bound.
    BoardBounds* Board = nullptr;
    std::shared_ptr<CameraController> Camera;
    // Outlines the areas that area damage strikes: a developer aid, off in the released game.
    bool HitAreaOverlay = false;
    // A side mode's in-run upgrades (the Horde's), bound after the battle's own and before the unit stats
    // and the critical roll that its layers give them to.
    std::function<void()> BindModeUpgrades;
    // The side modes' critical roll, laid over the battle's own; none leaves the battle's.
    std::function<std::shared_ptr<Contracts::ICriticalProvider>(std::shared_ptr<Contracts::ICriticalProvider>)>
        WrapCritical;
    // The Ark mode's layers over the damage providers; none leaves the battle's own.
    std::function<void(BattleDamageProviders&)> WrapDamageProviders;
    // A side mode's damage terms of its own (the Ark modules'), bound after the damage providers and
    // before the combat that asks them.
    std::function<void()> BindModuleDamage;
    // The side modes' wave runners (with the battle services that a mode builds on the board beside
    // its runner), made in this order; a kind without one hands its runs to the normal runner.
    std::vector<ModeWaveRunnerFactory> ModeWaveRunners;
    // The side modes' layers over the unit stats: the Ark's over the main resolver, under the matched
    // weapons, and the Horde's over them; none leaves the battle's own.
    std::function<std::shared_ptr<IUnitStatsResolver>(std::shared_ptr<IUnitStatsResolver>)> WrapOwnUnitStats;
    std::function<std::shared_ptr<IUnitStatsResolver>(std::shared_ptr<IUnitStatsResolver>)> WrapUnitStats;
    // The Horde mode's layer over the sub-skill rows that the sub-skills read; none leaves the plain rows.
    std::function<std::shared_ptr<IUnitSubSkillStatsResolver>(const IUnitSubSkillStatsResolver&)> WrapSubSkillRows;
    // A side mode's overrides of the unit and sub-skill rows that the battle reads (the Ark's); none
    // reads the rows as they stand.
    std::function<const Contracts::IUnitRowOverrides*()> UnitRows;
    // Binds a side mode's factor on every enemy's movement and attack timer (the Ark modules' slowdown)
    // after the battle's effects, before the spawner; none leaves the enemies at their own pace.
    std::function<const Contracts::IEnemyPace*()> BindEnemyPace;
    // The skill research that the unit stats and the skills read, which gives nothing in the side modes'
    // runs; none leaves them the bound research.
    std::function<Contracts::ISkillResearchService*()> Research;
    // The skill collection whose total level the main unit stats and the units read, which is the tech
    // power in an Ark run; none leaves them the bound collection. Every other reader takes the bound one.
    std::function<const ISkillCollectionService*()> UnitSkillCollection;
};

// Binds the battle's services in their fixed order. The battle services need each other both ways, so
// most are made early, handed to the ones made after them, and bound together once all are made; a
// service made before a collaborator gets it through a setter as soon as the collaborator exists.
class BattleInstaller final
{
public:
    // The empty registries of the battle's pooled views; the pool installation fills them.
    static void InstallPools(Contracts::ServiceBinder& bind);
    // The in-battle upgrades, unit stat resolvers, combat states and damage providers. Returns the
    // battle's own unit stat resolver, under the modes' layers, for the battle to link its units to.
    static std::shared_ptr<UnitStatsResolver> InstallStats(const BattleInstallerDependencies& context);
    // Every service that takes part in a battle. Returns the normal stage's runner behind the wave
    // router, which the tutorial steers directly; none without a board.
    static std::shared_ptr<WaveService> Install(const BattleInstallerDependencies& context,
                                                UnitStatsResolver* unitStats);
    // The equipped ancient weapons' play in battle, once the weapon service is bound.
    static void InstallAncientWeapons(const BattleInstallerDependencies& context);
    // The bounties and the markers that follow their enemies, once the stages are bound.
    static void InstallBounties(const BattleInstallerDependencies& context);
};

} // namespace Quellmark
