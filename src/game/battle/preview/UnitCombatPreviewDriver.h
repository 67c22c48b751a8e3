#pragma once

#include "engine/scene/Handle.h"
#include "framework/FrameworkForward.h"
#include "game/contracts/GameForward.h"

#include <cstdint>
#include <memory>

namespace Quellmark {

class EnemyFacade;
class GroundZoneFacade;
class IUnitLevelEffectLookup;
class IUnitPreviewScenario;
class UnitCombatPreviewStageView;
class UnitFacade;
struct PreviewCombatContext;
namespace Contracts {
class ICriticalProvider;
} // namespace Contracts

// What the driver builds every preview world from: the game's shared tables, pools and effects, and the
// player's collection, which the world reads at its top level.
struct UnitCombatPreviewDriverServices
{
    const Tavrik::DataExtensions::IConfigsProvider& Configs;
    Contracts::ICriticalProvider& Critical;
    Contracts::IVfxService* Vfx = nullptr;
    Contracts::IRelicService* Relics = nullptr;
    Contracts::IToastService& Toasts;
    ILocalizationService& Localization;
    IPrefabPool<UnitFacade>& UnitPool;
    IPrefabPool<EnemyFacade>& EnemyPool;
    IPrefabPool<GroundZoneFacade>& GroundZonePool;
    std::shared_ptr<IUnitCollectionService> UnitCollection;
    const IUnitLevelEffectLookup* LevelEffects = nullptr;
};

// Builds the private world of one unit's preview on a stage, advances it a frame at a time and clears
// it: its own broker, battle session, combat, debuffs, ground zones, stats and unit service, the
// scenario's enemies and services, and nothing of a running battle.
class UnitCombatPreviewDriver final
{
public:
    static constexpr std::int32_t LayoutRngSeed = 20260825;
    static constexpr float VfxSweepPadding = 40.0f;

    explicit UnitCombatPreviewDriver(UnitCombatPreviewDriverServices services);
    ~UnitCombatPreviewDriver();

    // False when the stage lacks its camera or anchors, or the unit has no scenario.
    bool Start(std::int32_t unitConfigId, const Engine::Handle<UnitCombatPreviewStageView>& stage);
    void Tick(float deltaTime);
    void Stop();
    bool IsRunning() const { return _ctx != nullptr; }
    // The running world, for tests and diagnostics; null when idle.
    PreviewCombatContext* Context() const { return _ctx.get(); }

private:
    UnitCombatPreviewDriverServices _services;
    std::shared_ptr<PreviewCombatContext> _ctx;
    std::unique_ptr<IUnitPreviewScenario> _scenario;
};

} // namespace Quellmark
