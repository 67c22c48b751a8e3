/*
 * Stages a repeating fight for the preview: walkers appear above the enemy anchor, head for the
 * unit, and return as a fresh wave once the field is empty. Begin fixes the spawn centre and
 * registers the sub-skill handlers before it summons the unit and sends the first wave. After that
 * Tick keeps mana full and lets the shared respawn timer decide when SpawnWave runs again.
 */
#include "game/battle/preview/scenarios/TorchPreviewScenario.h"

#include "engine/scene/SceneObject.h"
#include "framework/services/MessageBrokerService.h"
#include "game/battle/preview/PreviewSubstitutes.h"
#include "game/battle/preview/UnitCombatPreviewStageView.h"
#include "game/battle/skills/objects/GroundZoneService.h"
#include "game/battle/units/UnitService.h"
#include "game/battle/units/subskills/TorchAndMindControlSubSkillHandlers.h"

namespace Quellmark {

// Skips the fire-zone anchor that the base class prefers, and does not add UnitBunkerOffsetY.
Engine::Vector2 TorchPreviewScenario::ResolveUnitBunkerPosition(const UnitCombatPreviewStageView& stage) const
{
    return stage.BunkerAnchor()->Transform().Position().XY();
}

void TorchPreviewScenario::Begin(PreviewCombatContext& context)
{
    _spawnCenter = context.Stage->EnemySpawnAnchor()->Transform().Position().XY();
    Register(context, std::make_shared<TorchSteampackHandler>(
                          context.Rng.get(), context.UnitService.get(), context.MaxLevelCollection.get(),
                          &context.ConfigsProvider, context.SubSkillStatsResolver.get(), nullptr));
    Register(context, std::make_shared<BrownBearFireZoneHandler>(context.GroundZone.get(), &context.StageBounds,
                                                                 context.Broker.get(), nullptr));
    context.UnitService->ForceSummon(UnitId);
    SpawnWave(context);
}

void TorchPreviewScenario::Tick(PreviewCombatContext& context, float deltaTime)
{
    FillMana(context);
    if (TickRespawn(_respawnTimer, WaveRespawnDelay, context.Enemies->Count() > 0, deltaTime))
        SpawnWave(context);
}

void TorchPreviewScenario::SpawnWave(PreviewCombatContext& context) const
{
    // Offsets are relative to the spawn anchor: {-1.2, 0.9} puts a walker 1.2 to its left and 0.9
    // above it.
    for (const auto offset : WaveSpawnOffsets)
        SpawnEnemy(context, Walker, _spawnCenter + offset, context.UnitBunkerPosition);
}

} // namespace Quellmark
