/*
 * Mirrors the gun's steampack state onto a slider, a fill colour and a panel that is shown or
 * hidden. Each tick asks the bunker attack service for the state and passes it to the Apply
 * methods, which remember what they last wrote and skip values that bring no change. A broker
 * message updates the colour alone, between ticks. Enabling forces a blank look before it
 * subscribes, and disabling ends both subscriptions before it drops the services.
 */
#include "game/modes/ark/ui/battle/ArkSteampackGaugeView.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "framework/services/IMessageBrokerService.h"
#include "framework/services/ITickService.h"
#include "framework/services/MainInstaller.h"
#include "game/contracts/modes/IArkBattleServices.h"
#include "game/data/messages/SkillMessages.h"

#include <algorithm>
#include <cmath>

namespace Quellmark::Ui {

using Tavrik::Services::MainInstaller;

namespace {
const Engine::TemplateClassRegistrar<ArkSteampackGaugeView> registrar{"ArkSteampackGaugeView"};
} // namespace

void ArkSteampackGaugeView::DescribeReferences(Engine::ReferenceList<ArkSteampackGaugeView>& list)
{
    list.Optional("panelRoot", &ArkSteampackGaugeView::_panelRoot);
    list.Optional("slider", &ArkSteampackGaugeView::_slider);
    list.Optional("fillImage", &ArkSteampackGaugeView::_fillImage);
}

// The slider builds its fill inside itself; the layout may name another image to colour.
void ArkSteampackGaugeView::Awake()
{
    if (_fillImage || !_slider)
        return;
    // There is no early exit, so if several images are named Fill the last one found is kept.
    for (const auto& image : _slider->Owner().GetComponentsInChildren<Engine::Ui::Image>(true))
        if (image->Owner().Name() == "Fill")
            _fillImage = image;
}

void ArkSteampackGaugeView::OnEnable()
{
    ResetVisual();
    _messageBroker = MainInstaller::ResolveOrNull<Tavrik::Services::IMessageBrokerService>();
    if (_messageBroker)
        _messageBroker->Subscribe<ArkSteampackChangedMessage>({this, &ArkSteampackGaugeView::OnSteampackChanged});
    // Without this service the tick gets no state and the panel stays hidden.
    _bunkerAttackService = MainInstaller::ResolveOrNull<Contracts::IArkBunkerAttackService>();
    _tickService = MainInstaller::ResolveOrNull<Tavrik::Services::ITickService>();
    if (_tickService)
        _tickService->SubscribeOnUpdate({this, &ArkSteampackGaugeView::OnTick});
}

void ArkSteampackGaugeView::OnDisable()
{
    if (_messageBroker)
        _messageBroker->Unsubscribe<ArkSteampackChangedMessage>(this);
    _messageBroker.reset();
    if (_tickService)
        _tickService->UnsubscribeOnUpdate({this, &ArkSteampackGaugeView::OnTick});
    _tickService.reset();
    _bunkerAttackService.reset();
}

void ArkSteampackGaugeView::OnTick(float)
{
    // A missing state resets the gauge once: ResetVisual clears _panelVisible, so later ticks
    // without a state do nothing.
    const auto state = _bunkerAttackService ? _bunkerAttackService->TryGetSteampackState() : std::nullopt;
    if (state)
    {
        SetPanelVisible(true);
        ApplyActive(state->IsActive, false);
        ApplyRatio(state->ChargeRatio, false);
    }
    else if (_panelVisible)
        ResetVisual();
}

void ArkSteampackGaugeView::OnSteampackChanged(const ArkSteampackChangedMessage& message)
{
    ApplyActive(message.Active, false);
}

void ArkSteampackGaugeView::ApplyActive(bool active, bool force)
{
    if (!force && active == _appliedActive)
        return;
    _appliedActive = active;
    if (_fillImage)
        _fillImage->SetColor(active ? ActiveFillColor : InactiveFillColor);
}

void ArkSteampackGaugeView::ApplyRatio(float ratio, bool force)
{
    const float clamped = std::clamp(ratio, 0.0f, 1.0f);
    // The comparison is with the last drawn ratio, so slow charging still adds up: from 0.500 a
    // step to 0.501 is skipped, and 0.503 is drawn.
    if (!force && std::fabs(clamped - _appliedRatio) < RatioEpsilon)
        return;
    _appliedRatio = clamped;
    if (_slider)
        _slider->SetValueWithoutNotify(clamped);
}

void ArkSteampackGaugeView::SetPanelVisible(bool visible)
{
    // Recorded even when the layout names no panel, since the tick relies on this flag.
    _panelVisible = visible;
    if (_panelRoot && _panelRoot->IsActiveSelf() != visible)
        _panelRoot->SetActive(visible);
}

void ArkSteampackGaugeView::ResetVisual()
{
    SetPanelVisible(false);
    // Forced, because the remembered values may equal these while the layout's image and slider
    // still show something else.
    ApplyActive(false, true);
    ApplyRatio(0, true);
}

} // namespace Quellmark::Ui
