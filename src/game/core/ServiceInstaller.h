#pragma once

#include "engine/async/Task.h"
#include "framework/services/MainInstaller.h"
#include "game/battle/core/ICombatSessionCleanup.h"
#include "game/core/ServiceLifetimes.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

namespace Engine {
class AssetCatalog;
class DataFolder;
class ILinkOpener;
class INotificationScheduler;
class IPreferences;
class IVibration;
class Loop;
} // namespace Engine

namespace Tavrik::DataExtensions {
class IConfigsProvider;
}

namespace Tavrik::Services {
class IDataService;
}

namespace Quellmark {
class BoardBounds;
class CameraController;
class GameSessionModel;
class ICombatService;
class IEnemySpawnerService;
class IGameSettingsModel;
} // namespace Quellmark

namespace Quellmark::Server {
class DataAndServerStack;
}

namespace Quellmark::Core {

// The composition root: creates every game service with its collaborators, in one fixed order, and
// binds each under its interface in the locator. There is no other injection; a service made before a
// collaborator gets it through a setter right after the collaborator exists. One short function per
// group of services, called in the order of `Install`; a group binds its services in its own order.
class ServiceInstaller final
{
public:
    struct Context
    {
        Engine::Loop& Loop;
        // Keeps what is made here for its orderly release.
        ServiceLifetimes& Lifetimes;
        std::shared_ptr<Tavrik::DataExtensions::IConfigsProvider> Configs;
        // Kept alive by every binding that reaches into it.
        std::shared_ptr<Server::DataAndServerStack> DataAndServer;
        std::shared_ptr<Engine::AssetCatalog> Catalog;
        Engine::IVibration* Vibration = nullptr;
        // The device's language, as the system names it ("de_DE.UTF-8").
        std::string SystemLanguage;
        // None: a fresh seed for the game's random numbers.
        std::optional<std::int32_t> RandomSeed = std::nullopt;
        // The arena and the battle camera, made by the start-up; without a board no battle is bound.
        BoardBounds* Board = nullptr;
        std::shared_ptr<CameraController> Camera;
        // Where the local sign-in keeps its identities; none keeps them for the run only.
        Engine::DataFolder* Folder = nullptr;
        // The device's notifications and the preferences that track them; without either no reminder is bound.
        Engine::INotificationScheduler* Notifications = nullptr;
        Engine::IPreferences* Preferences = nullptr;
        // The system's browser, for the links that notices carry, and the game's store page, where a rating
        // goes when the store's own review cannot open.
        Engine::ILinkOpener* Links = nullptr;
        std::string StoreUrl;
        // The start-up's own: the game again from the title on the stored session, and the app's end.
        std::function<Engine::Task<>()> RestartToTitleAsync;
        std::function<void()> QuitApp;
    };

    // Returns the battle-session model. Any failure leaves at once, with the bindings made before it.
    static std::shared_ptr<GameSessionModel> Install(const Context& context);

    // Binds the instance under T, keeps it for the orderly release and, when it keeps per-run state,
    // registers it for the clean-up at the end of every run (once, however many interfaces it has).
    template <typename T, typename U>
    static std::shared_ptr<U> BindService(ServiceLifetimes& lifetimes, std::shared_ptr<U> instance)
    {
        lifetimes.Keep(instance);
        Tavrik::Services::MainInstaller::Bind<T>(std::shared_ptr<T>(instance));
        if constexpr (std::is_polymorphic_v<U>)
            if (auto cleanup = std::dynamic_pointer_cast<ICombatSessionCleanup>(instance))
                RegisterForCleanup(std::move(cleanup));
        return instance;
    }

    // The first start picks the language by the server's country, or by the device's until the server
    // names one.
    static void ApplyInitialLanguage(IGameSettingsModel& settings, std::string_view countryCode,
                                     std::string_view systemLanguage);
    // The language the server hears, asked afresh at each login: the player's settled one from the
    // language record, or from the device's settings while that record has not come from the server,
    // else the device's own language.
    static std::string ResolveCurrentLanguageCode(Tavrik::Services::IDataService& dataService,
                                                  std::string_view systemLanguage);

private:
    static void RegisterForCleanup(std::shared_ptr<ICombatSessionCleanup> target);

    // What one group makes for the groups after it: the concrete forms of services bound under their
    // interfaces, and those made early and bound late.
    struct Parts;

    // 1-6: the registry of per-run clean-ups, ticks, messages, random numbers, pools and routines.
    static void InstallFramework(const Context& context, Parts& parts);
    // 7-8: the layered save store.
    static void InstallData(const Context& context, Parts& parts);
    // 9-18: the profile, cosmetics, battle session and wallets, each with its command service.
    static std::shared_ptr<GameSessionModel> InstallModels(const Context& context, Parts& parts);
    // 19-28: the side modes' run states, the profile frames' effects behind the Ark gate, and stamina.
    static void InstallModeStates(const Context& context, Parts& parts);
    // 29-36: the empty registries of the battle's pooled views.
    static void InstallPools(const Context& context, Parts& parts);
    // 37-50: toasts, analytics, settings, ads, language, sound, haptics and battle speed.
    static void InstallPlatform(const Context& context, Parts& parts);
    // 51-63: the tutorial's guard, overlays, progress, targets, signals, sequences and director.
    static void InstallTutorial(const Context& context, Parts& parts);
    // After the battle: the waves, forced results and unit collection that the tutorial's steps steer.
    static void LinkTutorial(const Context& context, Parts& parts);
    // 64-68: stamina's service, the reminders and the red-dot tree.
    static void InstallNotifications(const Context& context, Parts& parts);
    // The notification service on the game's one channel, its gateway and the stamina and return reminders.
    static void InstallReminders(const Context& context);
    // The review prompt with its popup and the store's review, once the new player's state is given.
    static void InstallReviewPrompt(const Context& context);
    // 69-90: the skins, the not-enough-currency guide, the skill and unit collections, research and traits.
    static void InstallCollections(const Context& context, Parts& parts);
    static void InstallSkins(const Context& context);
    static void InstallTraits(const Context& context);
    // 91-108: the in-battle upgrades, unit stat resolvers, combat states and damage providers.
    static void InstallBattleStats(const Context& context, Parts& parts);
    // 109-175: every service that takes part in a battle, bound together once all of them are made.
    struct BattleParts;
    static void InstallBattle(const Context& context, Parts& parts);
    // 109-112: the growth previews, the sale and gas bonuses; the combat service, gacha and craft are made.
    static void InstallBattleBonuses(const Context& context, BattleParts& battle);
    // 113-114: the effect quality and the combat effects; the effect, damage-text and debuff services are made.
    static void InstallEffects(const Context& context, BattleParts& battle);
    // 115: the enemy spawner is made.
    static void InstallSpawner(const Context& context, BattleParts& battle);
    // 117-124: the skill effects' pools and the enemies' own skills.
    static void InstallEnemySkills(const Context& context, BattleParts& battle);
    // 125-133: the skill objects with their pools; the mine, ground-zone and projectile services are made.
    static void InstallSkillObjects(const Context& context, BattleParts& battle);
    // 134-137: shadow clones, the sub-skills and the voidlings; the unit service is made.
    static void InstallUnits(const Context& context, BattleParts& battle);
    // 138-146: the bosses and what they fire; the growing rings, the lasers and the attack patterns are made.
    static void InstallBosses(const Context& context, BattleParts& battle);
    // 147-148: the purge and the muzzle; the skill service, the waves and their router are made.
    static void InstallSkills(const Context& context, Parts& parts, BattleParts& battle);
    // 152-175: the services made early, then the unit taps and the damage meter.
    static void BindBattle(const Context& context, Parts& parts, BattleParts& battle);
    // 176-195: stages, ancient weapons, bounties, the reward granter, the profile and passes.
    static void InstallStagesAndRewards(const Context& context, Parts& parts);
    // 196-225: the Horde mode, shops, daily quests, purchases, memberships, reviews, events and rankings.
    static void InstallShopsAndEvents(const Context& context, Parts& parts);
    // 226-233: the server-facing services, the sign-in and the account, then the starting state of a new
    // player.
    static void InstallAccount(const Context& context, Parts& parts);
    static void InstallNotices(const Context& context);
    // After every binding, once per account: the starting stamina, units, skills and research resets.
    static void ApplyNewUserState(const Context& context, Parts& parts);
};

} // namespace Quellmark::Core
