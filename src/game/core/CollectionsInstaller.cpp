// The meta services that an Ark run sees through the Ark mode's wrappers (skins, collections, research,
// traits and relics): each feature's installer makes its services, and this group binds what they hand
// back under those wrappers, with the growth gate that the research and the relics share.
#include "framework/data/IConfigsProvider.h"
#include "framework/services/MessageBrokerService.h"
#include "framework/services/PrivateSeeds.h"
#include "framework/services/RngService.h"
#include "game/contracts/IRelicService.h"
#include "game/contracts/ISkillResearchService.h"
#include "game/contracts/ISkinEffectService.h"
#include "game/contracts/ISkinSkillEffectService.h"
#include "game/contracts/ITraitEffectService.h"
#include "game/contracts/modes/IArkSessionState.h"
#include "game/contracts/modes/IHordeSessionState.h"
#include "game/core/CompositionParts.h"
#include "game/core/ServiceInstaller.h"
#include "game/data/contracts/ISkillCollectionService.h"
#include "game/data/contracts/IUnitCollectionService.h"
#include "game/meta/reddots/RedDotInstaller.h"
#include "game/meta/relics/RelicsInstaller.h"
#include "game/meta/research/ResearchInstaller.h"
#include "game/meta/skills/SkillsInstaller.h"
#include "game/meta/skins/SkinsInstaller.h"
#include "game/meta/traits/TraitEffectService.h"
#include "game/meta/traits/TraitsInstaller.h"
#include "game/meta/tutorial/TutorialStepRunner.h"
#include "game/meta/units/UnitsInstaller.h"
#include "game/modes/ark/ArkBlockedSkillResearchService.h"
#include "game/modes/ark/ArkInstaller.h"
#include "game/modes/horde/HordeGrowthBlockGate.h"
#include "game/shop/charge/CurrencyChargeInstaller.h"

namespace Quellmark::Core::Composition {

// Each call makes a new generator that starts from its seed again, so a feature should make one
// and share it, not call this for each draw.
std::shared_ptr<Tavrik::Services::IRngService> FeatureRng(std::uint32_t factor)
{
    // The unsigned product wraps at 2^32 without undefined behaviour, and the remainder brings it
    // into 0 to 2147483646, which fits the signed seed. With a game seed of 1, the factor
    // 2654435761 gives 506952114 and 2246822519 gives 99338872, so the two features draw
    // differently. A game seed of 0 gives 0 for every factor.
    const auto seed = static_cast<std::int32_t>(
        (static_cast<std::uint32_t>(Tavrik::Services::PrivateSeeds::GameSeed()) * factor) % 2147483647u);
    return std::make_shared<Tavrik::Services::RngService>(Tavrik::Services::RngService::CreateRngData(seed));
}

namespace {

std::shared_ptr<Tavrik::Services::IRngService> TraitRng()
{
    return FeatureRng(2654435761u);
}

std::shared_ptr<Tavrik::Services::IRngService> SkillGachaRng()
{
    return FeatureRng(2246822519u);
}

} // namespace

// The order matters: the broker and the Ark session must be bound and the tutorial runner made
// before this is called, and the traits need the unit collection that is bound halfway through.
void InstallCollections(const Context& context, Parts& parts)
{
    auto& bind = parts.Binder;
    InstallSkins(context, parts);
    auto& data = DataOf(context);
    auto& broker = *Resolved<Tavrik::Services::IMessageBrokerService>();
    CurrencyChargeInstaller::Install({.Binder = bind, .MessageBroker = broker});

    // Used for both the collection and the gacha below, so both are handed the same generator.
    const SkillsInstallerDependencies skills{
        .Binder = bind,
        .Configs = *context.Configs,
        .Data = data,
        .MessageBroker = broker,
        .GachaRng = SkillGachaRng(),
    };
    parts.SkillCollection = SkillsInstaller::InstallCollection(skills);
    // Wraps the collection just stored, so the two parts share one set of levels; a later group
    // must pick the one it means.
    parts.UnitSkillCollection = bind.Keep(Modes::ArkInstaller::WrapSkillCollection(parts.SkillCollection));
    auto research = ResearchInstaller::Install(
        {.Binder = bind, .Configs = *context.Configs, .Data = data, .MessageBroker = broker});
    // The research and the relics give nothing in an Ark or a Horde run: their Ark wrappers ask the growth
    // gate. The research screens read the research itself; the battle reads it through its wrapper.
    auto gate = bind.Keep(std::make_shared<Modes::HordeGrowthBlockGate>(
        Resolved<Contracts::IArkSessionState>().get(), TryResolvedPointer<Contracts::IHordeSessionState>()));
    // The wrapper takes the research and the gate by reference, so both must outlive it. The gate
    // goes through the binder's Keep for this reason, as this function's own pointer ends with the
    // call.
    parts.BattleResearch = bind.Keep(std::make_shared<ArkBlockedSkillResearchService>(*research, *gate));
    SkillsInstaller::InstallGacha(skills);
    // What the units' installer returns goes straight into the Ark binding, and only the result of
    // that is used from here on.
    auto units = Modes::ArkInstaller::BindUnitCollection(
        bind,
        UnitsInstaller::Install({.Binder = bind, .Configs = *context.Configs, .Data = data, .MessageBroker = broker}));
    // The runner gets a plain pointer, which gives it no share in the collection's lifetime.
    parts.TutorialRunner->SetUnitCollectionService(units.get());
    // Has to follow the unit collection's binding, because it resolves that collection from the
    // locator.
    InstallTraits(context, parts);
    RedDotInstaller::InstallSkillBuild({.Binder = bind});
    auto relics =
        RelicsInstaller::Install({.Binder = bind, .Configs = *context.Configs, .Data = data, .MessageBroker = broker});
    // Takes the same gate as the research, so both are blocked and released by the same run
    // states.
    Modes::ArkInstaller::BindRelics(bind, *relics, *gate);
}

void InstallSkins(const Context& context, Parts& parts)
{
    const SkinsInstallerDependencies skins{
        .Binder = parts.Binder,
        .Configs = context.Configs,
        .Data = DataOf(context),
        .MessageBroker = *Resolved<Tavrik::Services::IMessageBrokerService>(),
    };
    // One catalog serves both steps below: its effects and skills are bound behind the Ark mode,
    // and the shards are then installed on the catalog itself, not on the wrappers.
    const auto catalog = SkinsInstaller::InstallCatalog(skins);
    Modes::ArkInstaller::BindSkinEffects(parts.Binder, *catalog.Effects, *catalog.Skills);
    SkinsInstaller::InstallShards(skins, catalog);
}

void InstallTraits(const Context& context, Parts& parts)
{
    // The units are resolved by interface, so the traits see the collection as it was bound. The
    // effects returned are the bare ones, which the line after puts behind the Ark mode.
    auto effects = TraitsInstaller::Install({
        .Binder = parts.Binder,
        .Configs = *context.Configs,
        .Data = DataOf(context),
        .MessageBroker = *Resolved<Tavrik::Services::IMessageBrokerService>(),
        .Units = *Resolved<IUnitCollectionService>(),
        .Rng = TraitRng(),
    });
    Modes::ArkInstaller::BindTraitEffects(parts.Binder, *effects);
}

} // namespace Quellmark::Core::Composition
