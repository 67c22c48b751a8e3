#pragma once

#include "framework/FrameworkForward.h"
#include "framework/services/CommandService.h"
#include "game/contracts/GameForward.h"
#include "game/contracts/IAdService.h"
#include "game/contracts/ServiceBinder.h"
#include "game/contracts/shop/IIapCatalog.h"
#include "game/core/ArkDisplayResolvers.h"
#include "game/core/ServiceInstaller.h"
#include "game/server/BatchingDataService.h"
#include "game/server/DataAndServerStack.h"
#include "game/server/ServerSaveSyncService.h"
#include "game/server/ServerService.h"
#include "game/server/ServerSession.h"
#include "game/server/ServerSyncDataService.h"

#include <memory>

namespace Quellmark::Contracts {
class ISkillResearchService;
} // namespace Quellmark::Contracts

namespace Quellmark {
class GameSessionModel;
class StaminaModel;
class TutorialGuardService;
class TutorialStepRunner;
class UserProfileModel;
class WaveService;
} // namespace Quellmark

// The groups of the composition that link several features, each in its own file beside
// `ServiceInstaller.cpp`; a group that belongs to one feature lives beside that feature.
namespace Quellmark::Core::Composition {

using Context = ServiceInstaller::Context;
using Contracts::Resolved;
using Contracts::SafeConfigs;
using Contracts::SingleRowOrEmpty;
using Contracts::TryResolvedPointer;
using Tavrik::Services::CommandService;
using Tavrik::Services::MainInstaller;
using Tavrik::Services::Commands::ICommandService;

// What one group makes for the groups after it: the concrete forms of services bound under their
// interfaces, and those that a later group links.
struct Parts
{
    explicit Parts(Contracts::ServiceBinder& binder)
        : Binder(binder)
    {}

    Contracts::ServiceBinder& Binder;
    std::shared_ptr<UserProfileModel> Profile;
    std::shared_ptr<StaminaModel> Stamina;
    std::shared_ptr<TutorialGuardService> TutorialGuard;
    std::shared_ptr<TutorialStepRunner> TutorialRunner;
    // The normal stage's runner behind the wave router, which the tutorial steers directly.
    std::shared_ptr<WaveService> NormalWaves;
    std::shared_ptr<Contracts::IStageService> Stages;
    // The purchase handlers by product kind, read by the reward dispatcher: a selling service's group
    // registers its kind's handler right after binding the service.
    std::shared_ptr<Contracts::IapRewardHandlerMap> IapHandlers;
    // The ad mediation under the bound ad service, which the Ark shop side wraps again for its own.
    std::shared_ptr<Contracts::IAdService> MediationAds;
    // The skill research as the battle reads it, blocked in Ark and Horde runs; not bound.
    std::shared_ptr<Contracts::ISkillResearchService> BattleResearch;
    // The skill collection itself, as it is bound.
    std::shared_ptr<ISkillCollectionService> SkillCollection;
    // The skill collection as the main unit stats and the units read it, whose total level is the tech
    // power in an Ark run; not bound.
    std::shared_ptr<ISkillCollectionService> UnitSkillCollection;
    // The unit and sub-skill stats that the Ark card texts show outside a run; not bound.
    ArkDisplayResolvers ArkDisplay;
};

// A lobby feature's own generator, so that its draws leave the battle's seeded ones as they were:
// seeded from the game's seed (the run's where one is given, so that a seeded run draws the same way each
// time, and one drawn at the start otherwise). Each feature mixes the seed with a factor of its own.
std::shared_ptr<Tavrik::Services::IRngService> FeatureRng(std::uint32_t factor);

inline Tavrik::Services::IDataService& DataOf(const Context& context)
{
    return context.DataAndServer->Data();
}

// The profile, cosmetics, battle session and wallets, each with its command service; returns the session.
std::shared_ptr<GameSessionModel> InstallModels(const Context& context, Parts& parts);
// The side modes' run states, the profile frames' effects behind the Ark gate, and stamina.
void InstallModeStates(const Context& context, Parts& parts);
// Toasts, analytics, the tutorial's guard, settings, ads, language, sound, haptics and battle speed.
void InstallPlatform(const Context& context, Parts& parts);
// Stamina's service, the reminders and the red-dot tree, before any service that writes to it.
void InstallNotifications(const Context& context, Parts& parts);
// The skins, the not-enough-currency guide, the skill and unit collections, research, traits and relics,
// each bound behind the Ark mode's wrapper where it has one.
void InstallCollections(const Context& context, Parts& parts);
void InstallSkins(const Context& context, Parts& parts);
void InstallTraits(const Context& context, Parts& parts);
// The reward granter, the random boxes, the lobby's milestones, the launching event and the profile with
// its cosmetics, which are handed the granter.
void InstallRewards(const Context& context, Parts& parts);
// The passes, the Horde's outgame services, the event shops, the lobby shop, the daily quests, the newbie
// training, the runs' rewards, the game-over ad limit, the stages' boxes and the openers of the detail popups.
void InstallShopsAndEvents(const Context& context, Parts& parts);
// What a completed purchase grants, the stand-in store (started here) between it and what sells
// through it: the gem packages, the Ark's shop side, the special shop, the memberships and the beginner
// packages, each with its purchase handler; then the first-purchase reward.
void InstallPurchases(const Context& context, Parts& parts);
// Once every service it grants through is bound: the starting stamina, units, skills and research resets.
void ApplyNewUserState(const Context& context, Parts& parts);
// The review prompt with its popup and the store's review, once the new player's state is given.
void InstallReviewPrompt(const Context& context, Parts& parts);

} // namespace Quellmark::Core::Composition
