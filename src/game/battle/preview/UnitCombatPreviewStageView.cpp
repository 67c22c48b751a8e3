#include "game/battle/preview/UnitCombatPreviewStageView.h"

#include "engine/async/Loop.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "game/battle/bunker/PlayerFacade.h"
#include "game/battle/preview/UnitCombatPreviewDriver.h"

namespace Quellmark {

void UnitCombatPreviewStageView::DescribeReferences(Engine::ReferenceList<UnitCombatPreviewStageView>& list)
{
    list.Required("camera", &UnitCombatPreviewStageView::_camera);
    list.Required("bunkerAnchor", &UnitCombatPreviewStageView::_bunkerAnchor);
    list.Required("enemySpawnAnchor", &UnitCombatPreviewStageView::_enemySpawnAnchor);
    list.Optional("fireZoneAnchor", &UnitCombatPreviewStageView::_fireZoneAnchor);
    list.Optional("bunkerFacade", &UnitCombatPreviewStageView::_bunkerFacade);
}

void UnitCombatPreviewStageView::Start()
{
    if (_bunkerFacade)
        _bunkerFacade->SkipLandingIntro();
}

void UnitCombatPreviewStageView::Update()
{
    if (const auto driver = _driver.lock())
        driver->Tick(Engine::Loop::Current().DeltaTime());
}

} // namespace Quellmark
