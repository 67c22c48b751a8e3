/*
 * Passes the stage's frame updates on to the bound driver and prepares the stage's bunker when it
 * starts.
 */
#include "game/battle/preview/UnitCombatPreviewStageView.h"

#include "engine/async/Loop.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "game/battle/bunker/PlayerFacade.h"
#include "game/battle/preview/UnitCombatPreviewDriver.h"
#include "game/battle/ui/PlayerHealthBarView.h"

namespace Quellmark {

void UnitCombatPreviewStageView::DescribeReferences(Engine::ReferenceList<UnitCombatPreviewStageView>& list)
{
    list.Required("camera", &UnitCombatPreviewStageView::_camera);
    list.Required("bunkerAnchor", &UnitCombatPreviewStageView::_bunkerAnchor);
    list.Required("enemySpawnAnchor", &UnitCombatPreviewStageView::_enemySpawnAnchor);
    // These two may be left out of a stage: the driver then uses the unit's position for the
    // bunker, and Start has no bunker to prepare.
    list.Optional("fireZoneAnchor", &UnitCombatPreviewStageView::_fireZoneAnchor);
    list.Optional("bunkerFacade", &UnitCombatPreviewStageView::_bunkerFacade);
}

void UnitCombatPreviewStageView::Start()
{
    if (!_bunkerFacade)
        return;
    _bunkerFacade->SkipLandingIntro();
    // The stage's bunker stands for the preview's own and belongs to no run: it has no health to show.
    if (const auto bar = _bunkerFacade->Owner().GetComponentInChildren<PlayerHealthBarView>(true))
        bar->SetVisible(false);
}

void UnitCombatPreviewStageView::Update()
{
    // The lock keeps the driver alive for the whole tick, even if the preview is closed during it.
    // It gives nothing after a null Bind or once the driver is gone.
    if (const auto driver = _driver.lock())
        driver->Tick(Engine::Loop::Current().DeltaTime());
}

} // namespace Quellmark
