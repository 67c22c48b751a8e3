/*
 * Mirrors a player model's hit points and heal ban onto a slider, a filled image and a label. Bind
 * observes both values and pushes the current ones at once; later changes arrive through the two
 * callbacks. The stored ratio and ban flag settle who colours the fill: the health bands outside a
 * ban, the blink in Update during one.
 */
#include "game/battle/ui/PlayerHealthBarView.h"

#include "engine/async/Loop.h"
#include "engine/core/Format.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/Slider.h"
#include "game/data/models/PlayerModel.h"
#include "game/ui/kit/rewards/CurrencySpriteHelper.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace Quellmark {

// Copies just the references, so a copy starts unbound and needs its own Bind.
PlayerHealthBarView::PlayerHealthBarView(const PlayerHealthBarView& other)
    : TemplateBound(other)
    , _healthSlider(other._healthSlider)
    , _healthFillImage(other._healthFillImage)
    , _healthText(other._healthText)
{}

void PlayerHealthBarView::DescribeReferences(Engine::ReferenceList<PlayerHealthBarView>& list)
{
    list.Optional("healthSlider", &PlayerHealthBarView::_healthSlider);
    list.Optional("healthFillImage", &PlayerHealthBarView::_healthFillImage);
    list.Optional("healthText", &PlayerHealthBarView::_healthText);
}

void PlayerHealthBarView::Awake()
{
    if (_healthText)
        _healthText->SetText("");
    if (_healthSlider)
        _healthSlider->SetValueWithoutNotify(0);
    if (_healthFillImage && _healthFillImage->Type() == Engine::Ui::Image::Kind::Filled)
        _healthFillImage->SetFillAmount(0);
}

void PlayerHealthBarView::OnDestroy()
{
    Unbind();
}

void PlayerHealthBarView::Bind(PlayerModel* model)
{
    if (!model)
        return;
    // Detaching first keeps a second Bind to the same model from registering the callbacks twice.
    // A null model has already returned, leaving the present binding in place.
    Unbind();
    _model = model;
    _model->CurrentHp.Observe({this, &PlayerHealthBarView::OnHpChanged});
    _model->IsHealBanned.Observe({this, &PlayerHealthBarView::OnHealBanChanged});
    SetHealBanActive(_model->IsHealBanned.Value());
    SetHealth(_model->CurrentHp.Value(), _model->MaxHp());
}

void PlayerHealthBarView::Unbind()
{
    if (!_model)
        return;
    // Object and method must match the pair given in Bind, and the model must still be alive here.
    _model->CurrentHp.StopObserving({this, &PlayerHealthBarView::OnHpChanged});
    _model->IsHealBanned.StopObserving({this, &PlayerHealthBarView::OnHealBanChanged});
    _model = nullptr;
}

void PlayerHealthBarView::SetVisible(bool visible)
{
    if (Owner().IsActiveSelf() != visible)
        Owner().SetActive(visible);
}

void PlayerHealthBarView::SetHealth(std::int32_t current, std::int32_t max)
{
    // A maximum below 1 counts as empty, which avoids dividing by zero. The ratio stays unclamped:
    // 120 of 100 stores 1.2, and the image clamps it to 1.
    _lastRatio = max < 1 ? 0.0f : static_cast<float>(current) / static_cast<float>(max);
    if (_healthSlider)
        _healthSlider->SetValueWithoutNotify(_lastRatio);
    if (_healthFillImage && _healthFillImage->Type() == Engine::Ui::Image::Kind::Filled)
        _healthFillImage->SetFillAmount(std::clamp(_lastRatio, 0.0f, 1.0f));
    if (_healthText)
        _healthText->SetText(Engine::FormatValue(current, CurrencySpriteHelper::AmountFormat) + "/" +
                             Engine::FormatValue(max, CurrencySpriteHelper::AmountFormat));
    // During a ban the ratio is still stored, so the right colour is ready when the ban ends.
    if (!_healBanned)
        SetFillColor(HealthColorOf(_lastRatio));
}

void PlayerHealthBarView::SetHealBanActive(bool active)
{
    if (_healBanned == active)
        return;
    _healBanned = active;
    if (!active)
        SetFillColor(HealthColorOf(_lastRatio));
}

Engine::Color PlayerHealthBarView::HealthColorOf(float ratio)
{
    ratio = std::clamp(ratio, 0.0f, 1.0f);
    // Each band is half the range wide, so doubling stretches it to 0..1: 0.75 gives 0.5, midway
    // between yellow and green.
    if (ratio >= MidThreshold)
        return Engine::Color::Lerp(WarningColor, HealthyColor, (ratio - MidThreshold) * 2.0f);
    return Engine::Color::Lerp(DangerColor, WarningColor, ratio * 2.0f);
}

void PlayerHealthBarView::Update()
{
    if (!_healBanned)
        return;
    // Counts half cycles of 0.2 s on the unscaled clock: 0.5 s gives step 2, colour A; 0.7 s gives
    // step 3, colour B.
    const auto steps =
        static_cast<long long>(std::floor(Engine::Loop::Current().UnscaledTime() / (HealBanBlinkInterval * 0.5f)));
    SetFillColor(steps % 2 == 0 ? HealBanColorA : HealBanColorB);
}

void PlayerHealthBarView::OnHpChanged(const std::int32_t&, const std::int32_t& current)
{
    SetHealth(current, _model ? _model->MaxHp() : 0);
}

void PlayerHealthBarView::OnHealBanChanged(const bool&, const bool& current)
{
    SetHealBanActive(current);
}

void PlayerHealthBarView::SetFillColor(Engine::Color color)
{
    if (_healthFillImage)
        _healthFillImage->SetColor(color);
}

} // namespace Quellmark
