/*
 * Builds a second set of stat resolvers that read a display state instead of a running Ark battle,
 * and feeds them to the card texts. Make wraps the bound collections and the research in
 * decorators over that one state and hands them to two resolvers. BindCardTexts then captures
 * those resolvers in a callback that writes the sub-skill detail of an effect, so Make has to come
 * first.
 */
#include "game/core/ArkDisplayResolvers.h"

#include "framework/services/MainInstaller.h"
#include "game/battle/stats/text/UnitSkillDetailTextBuilder.h"
#include "game/battle/units/UnitLevelEffectLookup.h"
#include "game/battle/units/UnitStatsResolver.h"
#include "game/battle/units/subskills/UnitSubSkillStatsResolver.h"
#include "game/battle/upgrades/IInGameUnitUpgradeService.h"
#include "game/contracts/ServiceBinder.h"
#include "game/contracts/modes/IArkCardEffectContext.h"
#include "game/data/contracts/ISkillCollectionService.h"
#include "game/data/contracts/IUnitCollectionService.h"
#include "game/data/models/GameSessionModel.h"
#include "game/modes/ark/ArkBlockedSkillResearchService.h"
#include "game/modes/ark/ArkFixedLevelUnitCollectionService.h"
#include "game/modes/ark/ArkInstaller.h"
#include "game/modes/ark/ArkSessionState.h"
#include "game/modes/ark/battle/ArkTechPowerSkillCollectionService.h"
#include "game/modes/ark/battle/ArkUnitBalanceService.h"
#include "game/modes/ark/texts/ArkCardFormulaService.h"
#include "game/platform/localization/ILocalizationService.h"

namespace Quellmark::Core::Composition {

using Contracts::Resolved;
using Contracts::TryResolvedPointer;

ArkDisplayResolvers ArkDisplayResolvers::Make(Contracts::ServiceBinder& bind,
                                              const Tavrik::DataExtensions::IConfigsProvider& configs,
                                              Contracts::ISkillResearchService* research)
{
    // The decorators below are all built over this one state. The reference outlives the pointer
    // that Keep returns here, so it relies on the binder holding the object.
    const auto& display = *bind.Keep(std::make_shared<ArkDisplaySessionState>());
    // The card effect context is required and must be bound before this point, unlike the optional
    // services below, which may come out null.
    auto balance = bind.Keep(std::make_shared<Modes::ArkUnitBalanceService>(
        configs, display, *Resolved<Contracts::IArkCardEffectContext>()));
    // Stays null when no unit collection is bound, so the resolver gets null rather than a
    // decorator with nothing to wrap. Skills and research follow the same pattern.
    std::shared_ptr<IUnitCollectionService> units;
    if (auto bound = Tavrik::Services::MainInstaller::ResolveOrNull<IUnitCollectionService>())
        units = bind.Keep(std::make_shared<ArkFixedLevelUnitCollectionService>(std::move(bound), display));
    std::shared_ptr<ISkillCollectionService> skills;
    if (auto bound = Tavrik::Services::MainInstaller::ResolveOrNull<ISkillCollectionService>())
        skills = bind.Keep(std::make_shared<Modes::ArkTechPowerSkillCollectionService>(std::move(bound), display));
    std::shared_ptr<Contracts::ISkillResearchService> blocked;
    if (research)
        blocked = bind.Keep(std::make_shared<ArkBlockedSkillResearchService>(*research, display));
    // Both resolvers get the same upgrades and the same balance, so the unit and sub-skill numbers
    // of one card rest on the same sources.
    const auto* upgrades = TryResolvedPointer<IInGameUnitUpgradeService>();
    // The account's traits give nothing in an Ark run, so the texts leave them out.
    return {
        .Units = bind.Keep(std::make_shared<UnitStatsResolver>(
            configs, units.get(), TryResolvedPointer<IUnitLevelEffectLookup>(), upgrades, skills.get(),
            TryResolvedPointer<IGameSessionModel>(), balance.get(), blocked.get(), nullptr)),
        .SubSkills = bind.Keep(std::make_shared<UnitSubSkillStatsResolver>(configs, upgrades, balance.get())),
    };
}

void ArkDisplayResolvers::BindCardTexts(Contracts::ServiceBinder& bind,
                                        const Tavrik::DataExtensions::IConfigsProvider& configs) const
{
    const auto* localization = TryResolvedPointer<ILocalizationService>();
    if (!localization)
        return;
    // The callback copies the two shared pointers instead of capturing this, so it keeps working
    // once this struct is gone. Localization and configs go in as plain pointers and must outlive
    // the bound texts.
    Modes::ArkInstaller::BindCardTexts(
        {.Binder = bind, .Configs = configs},
        [localization, configs = &configs, subSkills = SubSkills, stats = Units](const UnitLevelEffectConfig& effect) {
            return UnitSkillDetailTextBuilder::BuildSubSkillDetail(effect, *localization, *configs, subSkills.get(),
                                                                   stats.get(),
                                                                   Modes::ArkCardFormulaService::DisplayUpgradeLevel);
        });
}

} // namespace Quellmark::Core::Composition
