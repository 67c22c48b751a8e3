/*
 * Wires the unit preview into the battle's services. It gathers the shared pools, tables and
 * effects that are already registered, builds one driver over them and binds the service that
 * opens previews through that driver. It therefore has to run after those registrations.
 */
#include "game/battle/preview/UnitCombatPreviewInstaller.h"

#include "framework/data/IConfigsProvider.h"
#include "game/battle/core/BattleInstaller.h"
#include "game/battle/enemies/EnemyFacade.h"
#include "game/battle/preview/UnitCombatPreviewDriver.h"
#include "game/battle/preview/UnitCombatPreviewService.h"
#include "game/battle/skills/objects/GroundZoneFacade.h"
#include "game/battle/units/UnitFacade.h"
#include "game/battle/units/UnitLevelEffectLookup.h"
#include "game/contracts/IAssetCatalogAccess.h"
#include "game/contracts/IDamageProviders.h"
#include "game/contracts/IRelicService.h"
#include "game/contracts/IToastService.h"
#include "game/contracts/ServiceBinder.h"
#include "game/contracts/battle/IVfxService.h"
#include "game/data/contracts/IUnitCollectionService.h"
#include "game/platform/localization/ILocalizationService.h"
#include "game/platform/pools/IPrefabPool.h"

namespace Quellmark {

using Contracts::Resolved;
using Contracts::TryResolvedPointer;

void UnitCombatPreviewInstaller::Install(const BattleInstallerDependencies& context)
{
    auto* unitPool = TryResolvedPointer<IPrefabPool<UnitFacade>>();
    const auto collection = Tavrik::Services::MainInstaller::TryResolve<IUnitCollectionService>();
    // The collection look-up can come back empty or hold a null pointer, so both are tested.
    // Leaving before the driver exists means that no half-built preview is registered.
    if (!context.Board || !unitPool || !collection || !*collection)
        return;
    const auto catalog = Tavrik::Services::MainInstaller::TryResolve<IAssetCatalogAccess>();
    // The entries dereferenced from Resolved have to be registered by now; the effects, relics and
    // level effects may be missing and are then passed on as null.
    auto driver = context.Binder.Keep(std::make_shared<UnitCombatPreviewDriver>(UnitCombatPreviewDriverServices{
        .Configs = *context.Configs,
        .Critical = *Resolved<Contracts::ICriticalProvider>(),
        .Vfx = TryResolvedPointer<Contracts::IVfxService>(),
        .Relics = TryResolvedPointer<Contracts::IRelicService>(),
        .Toasts = *Resolved<Contracts::IToastService>(),
        .Localization = *Resolved<ILocalizationService>(),
        .UnitPool = *unitPool,
        .EnemyPool = *Resolved<IPrefabPool<EnemyFacade>>(),
        .GroundZonePool = *Resolved<IPrefabPool<GroundZoneFacade>>(),
        .UnitCollection = *collection,
        .LevelEffects = TryResolvedPointer<IUnitLevelEffectLookup>(),
    }));
    // The catalog is no condition for binding: without one the service can still tell which units
    // it supports.
    context.Binder.BindService<Contracts::IUnitCombatPreviewService>(
        std::make_shared<UnitCombatPreviewService>(driver, catalog && *catalog ? (*catalog)->Catalog() : nullptr));
}

} // namespace Quellmark
