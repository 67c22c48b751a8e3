#include "game/modes/ark/ui/lobby/ArkLobbyBattleStageView.h"

#include "engine/async/Loop.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "game/modes/ark/ui/lobby/ArkLobbyBattleDirector.h"

namespace Quellmark::Ui {

namespace {

const Engine::TemplateClassRegistrar<ArkLobbyBattleStageView> registrar{"ArkLobbyBattleStageView"};

} // namespace

void ArkLobbyBattleStageView::DescribeReferences(Engine::ReferenceList<ArkLobbyBattleStageView>& list)
{
    list.Optional("stageCamera", &ArkLobbyBattleStageView::_stageCamera);
    list.Optional("bunkerAnchor", &ArkLobbyBattleStageView::_bunkerAnchor);
    list.Optional("enemyRoot", &ArkLobbyBattleStageView::_enemyRoot);
    list.Optional("effectRoot", &ArkLobbyBattleStageView::_effectRoot);
}

void ArkLobbyBattleStageView::Update()
{
    // The director may drop this view's binding from inside its frame; it lives out the frame.
    if (const auto director = _director)
        director->Tick(Engine::Loop::Current().DeltaTime());
}

} // namespace Quellmark::Ui
