/*
 * Shows one enemy: BindAsync sets the name at once and then awaits the figure, while a tap on the
 * button reaches the caller's callback with this view as its argument. Every bind replaces the
 * callback and releases the figure before it, and destruction takes back the listener, the figure
 * and the callback. The button and the visual are optional references, so each use checks the
 * handle first.
 */
#include "game/modes/ark/ui/lobby/ArkStageInfoEnemyView.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/modes/horde/ui/HordeBossVisualView.h"
#include "game/ui/kit/ButtonBinding.h"

namespace Quellmark::Ui {

namespace {
const Engine::TemplateClassRegistrar<ArkStageInfoEnemyView> registrar{"ArkStageInfoEnemyView"};
} // namespace

void ArkStageInfoEnemyView::DescribeReferences(Engine::ReferenceList<ArkStageInfoEnemyView>& list)
{
    list.Optional("button", &ArkStageInfoEnemyView::_button);
    list.Optional("visual", &ArkStageInfoEnemyView::_visual);
    list.Optional("nameText", &ArkStageInfoEnemyView::_nameText);
}

void ArkStageInfoEnemyView::Awake()
{
    if (_button)
        _button->AddListener({this, &ArkStageInfoEnemyView::OnButtonClicked});
}

void ArkStageInfoEnemyView::OnDestroy()
{
    if (_button)
        _button->RemoveListener({this, &ArkStageInfoEnemyView::OnButtonClicked});
    ReleaseVisual();
    _onClicked = {};
}

Engine::Handle<Engine::Ui::RectTransform> ArkStageInfoEnemyView::AnchorRect() const
{
    return Owner().GetComponent<Engine::Ui::RectTransform>();
}

void ArkStageInfoEnemyView::OnButtonClicked()
{
    // Calls through a local copy, so that a handler which rebinds this view does not replace the
    // callback while it is running.
    if (auto call = _onClicked)
        call(this);
}

Engine::Task<> ArkStageInfoEnemyView::BindAsync(EnemyConfig config, std::string localizedName,
                                                Engine::Callback<void(ArkStageInfoEnemyView*)> onClicked,
                                                Engine::CancellationToken cancellation)
{
    _onClicked = std::move(onClicked);
    SetPlainText(_nameText, std::move(localizedName));
    // The earlier figure goes before the new load is awaited, so it does not stand under the new
    // name meanwhile.
    ReleaseVisual();
    if (_visual)
        co_await _visual->ShowAsync(std::move(config), std::move(cancellation));
}

void ArkStageInfoEnemyView::ReleaseVisual()
{
    if (_visual)
        _visual->ReleaseVisual();
}

} // namespace Quellmark::Ui
