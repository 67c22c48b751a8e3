#pragma once

#include "framework/FrameworkForward.h"
#include "game/contracts/GameForward.h"

#include <functional>
#include <memory>
#include <string>

namespace Quellmark {
struct UnitLevelEffectConfig;
class IWaveService;
} // namespace Quellmark

namespace Quellmark::Contracts {
class IBattleArena;
class IBaseDamageProvider;
class ICriticalProvider;
class IEnemyPace;
class IIapRewardHandler;
class IProfileFrameEffectService;
class ISkinEffectService;
class ISkinSkillEffectService;
class IUnitMultiplierProvider;
class IUnitRowOverrides;
class IUWMultiplierProvider;
class IWaveBoard;
} // namespace Quellmark::Contracts

namespace Quellmark::Modes {

// What the Ark installer is given by the composition root.
struct ArkInstallerDependencies
{
    Contracts::ServiceBinder& Binder;
    const Tavrik::DataExtensions::IConfigsProvider& Configs;
};

// The store purchases' handlers of the Ark shop's items and of the Ark packages; either is empty when
// its service could not be made.
struct ArkStoreHandlers
{
    std::shared_ptr<Contracts::IIapRewardHandler> Shop;
    std::shared_ptr<Contracts::IIapRewardHandler> Packages;
};

// The Ark stages' wave runner, and the binding of the gun made beside it, which the composition runs
// right after it binds the wave service.
struct ArkWaveRunnerParts
{
    std::shared_ptr<IWaveService> Runner;
    std::function<void()> BindAfterWaves;
};

// The Ark mode's part of the composition: its session state, and its wrappers over the meta services
// that would lend an Ark run the player's progress. During an Ark run every unit fights at level 1 and
// the relics, skins, traits and profile frames add nothing. Each wrapper is bound under the service's
// interface at that service's place in the order, over the service itself, which its group makes and
// keeps; the session state is bound before the first of them.
class ArkInstaller final
{
public:
    static std::shared_ptr<Contracts::IArkSessionState> BindSessionState(Contracts::ServiceBinder& bind);
    // Right after the session state's wrappers: the server gateway, the season's schedule and bans, and
    // what every Ark decorator of the battle reads of a run, its card effects and the Ark unit rows.
    static void BindSeasonAndRunRows(const ArkInstallerDependencies& context, Server::IServerService& server);
    // The modules' damage terms, bound after the critical roll and before the combat that asks them.
    static void BindModuleDamage(const ArkInstallerDependencies& context);
    // The modules' enemy slowdown, bound after the battle's effects and before the spawner that paces
    // its enemies by it.
    static const Contracts::IEnemyPace* BindEnemyPace(Contracts::ServiceBinder& bind);
    // What the battle reads of an Ark run through its hooks once it is bound: the Ark unit rows; none before.
    static const Contracts::IUnitRowOverrides* UnitRows();
    // The damage providers of an Ark run over the battle's own: the tech power as the base, no per-skill
    // bonuses, and the cards' critical chance.
    static std::shared_ptr<Contracts::IBaseDamageProvider>
    WrapBaseDamage(std::shared_ptr<Contracts::IBaseDamageProvider> inner);
    static std::shared_ptr<Contracts::IUnitMultiplierProvider>
    WrapUnitMultiplier(std::shared_ptr<Contracts::IUnitMultiplierProvider> inner);
    static std::shared_ptr<Contracts::IUWMultiplierProvider>
    WrapWeaponMultiplier(std::shared_ptr<Contracts::IUWMultiplierProvider> inner);
    static std::shared_ptr<Contracts::ICriticalProvider>
    WrapCritical(const ArkInstallerDependencies& context, std::shared_ptr<Contracts::ICriticalProvider> inner);
    // The unit stats of an Ark run over the main resolver: the cards scale them and grant sub-skills.
    // Without the Ark run's state the inner one is handed back.
    static std::shared_ptr<IUnitStatsResolver> WrapUnitStats(std::shared_ptr<IUnitStatsResolver> inner);
    // The skill collection whose total level is the tech power in an Ark run. It is handed only to the
    // readers whose numbers the tech power replaces (the main unit stats and the units); the collection
    // itself stays bound, so that the lobby's readers (the weapons, the shops, the research, the rankings)
    // see the player's own total even while a run is on.
    static std::shared_ptr<ISkillCollectionService>
    WrapSkillCollection(std::shared_ptr<ISkillCollectionService> skills);
    static std::shared_ptr<IUnitCollectionService>
    BindUnitCollection(Contracts::ServiceBinder& bind, std::shared_ptr<IUnitCollectionService> collection);
    // The relics' wrapper asks `blockingSession`: the Ark session, or a gate that other runs share.
    static void BindRelics(Contracts::ServiceBinder& bind, Contracts::IRelicService& relics,
                           const Contracts::IArkSessionState& blockingSession);
    static void BindSkinEffects(Contracts::ServiceBinder& bind, Contracts::ISkinEffectService& effects,
                                Contracts::ISkinSkillEffectService& skills);
    static void BindTraitEffects(Contracts::ServiceBinder& bind, Contracts::ITraitEffectService& effects);
    static void BindProfileFrameEffects(Contracts::ServiceBinder& bind, Contracts::IProfileFrameEffectService& frames);
    // The Ark run's battle services on the battle's board (the gun, the aim, the modules' effects over
    // time and the extra card choices), and the wave runner of its stages; the gun is bound after the
    // wave service.
    static ArkWaveRunnerParts MakeWaveRunner(const ArkInstallerDependencies& context, Contracts::IWaveBoard& board,
                                             Contracts::IBattleArena& arena);
    // The patrol, the shop, the gachas and the packages, over the Ark season's services, the ads, the
    // store and the passes; each is left out while a service it stands on is not bound. `isAdRemoved`
    // tells whether the player's membership removes ads; `ads` shows the patrol's, the gachas' and the
    // shop's ads (the bound ad service when null).
    static ArkStoreHandlers BindShopSide(const ArkInstallerDependencies& context, std::function<bool()> isAdRemoved,
                                         Contracts::IAdService* ads = nullptr);
    // The season's lobby-side services over the gateway, the schedule and the bans: the season, the
    // modules, the deck's slots and cards, the stats and upgrades, the stage ladder with its rewards and
    // the key substitutor. Bound after the reward granter and the profile cosmetics, before the passes,
    // which read the modules and the substitutor. The save sync, through which the season keeps its
    // claims, is handed in: the composition binds it later.
    static void BindOutgame(const ArkInstallerDependencies& context, Server::IServerSaveSyncService& sync);
    // The Ark card texts, whose sub-skill details `detailBuilder` writes.
    static void BindCardTexts(const ArkInstallerDependencies& context,
                              std::function<std::string(const UnitLevelEffectConfig&)> detailBuilder);
};

} // namespace Quellmark::Modes
