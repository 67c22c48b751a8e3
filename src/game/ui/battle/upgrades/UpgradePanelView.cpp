/*
 * Turns levels, prices and clicks into what the upgrade panel displays and reports. A click passes
 * through two stages: the button calls a handler of this view, which calls the callback stored by
 * the matching listener setter. In the other direction the label setters all go through SetLabels,
 * which formats the level and price and writes them to whichever labels exist. Widgets and effects
 * are optional references, so the code tests a handle before using the object behind it.
 * RemoveAllListeners ends the click path by detaching the handlers and clearing the callbacks.
 */
#include "game/ui/battle/upgrades/UpgradePanelView.h"

#include "game/ui/kit/feedback/ButtonFeedback.h"

#include "engine/animation/ParticleSystem.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/data/types/CombatTypes.h"
#include "game/data/types/UnitTypes.h"
#include "game/ui/kit/ResourceTextFormatter.h"

namespace Quellmark::Ui {

void UpgradePanelView::Awake()
{
    // The list holds the addresses of the handles, so the loop visits the members themselves and
    // copies none. Every button gets the same pair of haptic ids.
    for (const auto* button : {&_summonProbabilityButton, &_fireButton, &_iceButton, &_thunderButton, &_unitButton})
        HapticButtonFeedback::AddTo(*button, std::string(PressHapticId), std::string(ReleaseHapticId));
}

// Everything is declared Optional, so a template may leave out parts of the panel; that is why the
// methods below test each handle.
void UpgradePanelView::DescribeReferences(Engine::ReferenceList<UpgradePanelView>& list)
{
    list.Optional("summonProbabilityButton", &UpgradePanelView::_summonProbabilityButton);
    list.Optional("summonProbabilityLevelText", &UpgradePanelView::_summonProbabilityLevelText);
    list.Optional("summonProbabilityCostText", &UpgradePanelView::_summonProbabilityCostText);
    list.Optional("fireButton", &UpgradePanelView::_fireButton);
    list.Optional("fireLevelText", &UpgradePanelView::_fireLevelText);
    list.Optional("fireCostText", &UpgradePanelView::_fireCostText);
    list.Optional("iceButton", &UpgradePanelView::_iceButton);
    list.Optional("iceLevelText", &UpgradePanelView::_iceLevelText);
    list.Optional("iceCostText", &UpgradePanelView::_iceCostText);
    list.Optional("thunderButton", &UpgradePanelView::_thunderButton);
    list.Optional("thunderLevelText", &UpgradePanelView::_thunderLevelText);
    list.Optional("thunderCostText", &UpgradePanelView::_thunderCostText);
    list.Optional("unitButton", &UpgradePanelView::_unitButton);
    list.Optional("unitLevelText", &UpgradePanelView::_unitLevelText);
    list.Optional("unitCostText", &UpgradePanelView::_unitCostText);
    list.Optional("summonProbabilityVfx", &UpgradePanelView::_summonProbabilityVfx);
    list.Optional("fireLabelVfx", &UpgradePanelView::_fireLabelVfx);
    list.Optional("iceLabelVfx", &UpgradePanelView::_iceLabelVfx);
    list.Optional("thunderLabelVfx", &UpgradePanelView::_thunderLabelVfx);
}

namespace {

// Puts the caller's callback in the view and only the view's own handler on the button. The
// handler is the same pair of object and method every time, so RemoveAllListeners can detach it
// without knowing the caller's callback.
void Hook(const Engine::Handle<Engine::Ui::Button>& button, Engine::Callback<void()>& stored,
          Engine::Callback<void()> callback, Engine::Callback<void()> handler)
{
    stored = std::move(callback);
    // Without a button the callback is still stored, but no click will reach it.
    if (button)
        button->AddListener(std::move(handler));
}

// Runs a stored callback, or does nothing when it is empty.
void Call(const Engine::Callback<void()>& callback)
{
    // The copy keeps the callback alive while it runs: the code it calls may replace or clear the
    // stored member, for instance through RemoveAllListeners.
    if (auto copy = callback)
        copy();
}

} // namespace

void UpgradePanelView::SetSummonProbabilityListener(Engine::Callback<void()> callback)
{
    Hook(_summonProbabilityButton, _summonCallback, std::move(callback), {this, &UpgradePanelView::HandleSummonClick});
}

void UpgradePanelView::SetFireListener(Engine::Callback<void()> callback)
{
    Hook(_fireButton, _fireCallback, std::move(callback), {this, &UpgradePanelView::HandleFireClick});
}

void UpgradePanelView::SetIceListener(Engine::Callback<void()> callback)
{
    Hook(_iceButton, _iceCallback, std::move(callback), {this, &UpgradePanelView::HandleIceClick});
}

void UpgradePanelView::SetThunderListener(Engine::Callback<void()> callback)
{
    Hook(_thunderButton, _thunderCallback, std::move(callback), {this, &UpgradePanelView::HandleThunderClick});
}

void UpgradePanelView::SetUnitListener(Engine::Callback<void()> callback)
{
    Hook(_unitButton, _unitCallback, std::move(callback), {this, &UpgradePanelView::HandleUnitClick});
}

// The pairs given here must name the same methods as the setters above, since they identify which
// handler to detach. A newly added button needs its line in both places.
void UpgradePanelView::RemoveAllListeners()
{
    if (_summonProbabilityButton)
        _summonProbabilityButton->RemoveListener({this, &UpgradePanelView::HandleSummonClick});
    if (_fireButton)
        _fireButton->RemoveListener({this, &UpgradePanelView::HandleFireClick});
    if (_iceButton)
        _iceButton->RemoveListener({this, &UpgradePanelView::HandleIceClick});
    if (_thunderButton)
        _thunderButton->RemoveListener({this, &UpgradePanelView::HandleThunderClick});
    if (_unitButton)
        _unitButton->RemoveListener({this, &UpgradePanelView::HandleUnitClick});
    // The callbacks are cleared even where a button is missing, so the view keeps no reference to
    // their target.
    _summonCallback = {};
    _fireCallback = {};
    _iceCallback = {};
    _thunderCallback = {};
    _unitCallback = {};
}

void UpgradePanelView::HandleSummonClick()
{
    Call(_summonCallback);
}

void UpgradePanelView::HandleFireClick()
{
    Call(_fireCallback);
}

void UpgradePanelView::HandleIceClick()
{
    Call(_iceCallback);
}

void UpgradePanelView::HandleThunderClick()
{
    Call(_thunderCallback);
}

void UpgradePanelView::HandleUnitClick()
{
    Call(_unitCallback);
}

std::string UpgradePanelView::LevelText(std::int32_t level, std::int32_t maxLevel)
{
    return "Lv." + std::to_string(level) + "/" + std::to_string(maxLevel);
}

// The level decides first: at 10 of 10 the result is the MAX label and cost, currency and
// sufficiency are ignored, while at 9 of 10 the price is formatted.
std::string UpgradePanelView::CostText(std::int32_t level, std::int32_t maxLevel, std::int32_t cost,
                                       UpgradeCurrencyType currency, bool sufficient)
{
    // Using >= also covers a level above the maximum, as well as a maximum of 0.
    if (level >= maxLevel)
        return std::string(MaxLevelLabel);
    // Only Mineral gets the mineral icon; any other currency shows the gas icon.
    const auto icon = currency == UpgradeCurrencyType::Mineral ? ResourceIconType::Mineral : ResourceIconType::Gas;
    return ResourceTextFormatter::FormatWithSufficiency(icon, cost, sufficient);
}

// The two labels are tested separately, so a panel with only one of them still gets that one
// updated.
void UpgradePanelView::SetLabels(const Engine::Handle<Engine::Ui::Label>& levelText,
                                 const Engine::Handle<Engine::Ui::Label>& costText, std::int32_t level,
                                 std::int32_t maxLevel, std::int32_t cost, UpgradeCurrencyType currency,
                                 bool sufficient)
{
    if (levelText)
        levelText->SetText(LevelText(level, maxLevel));
    if (costText)
        costText->SetText(CostText(level, maxLevel, cost, currency, sufficient));
}

void UpgradePanelView::SetSummonProbabilityLabels(std::int32_t level, std::int32_t maxLevel, std::int32_t cost,
                                                  UpgradeCurrencyType currency, bool sufficient)
{
    SetLabels(_summonProbabilityLevelText, _summonProbabilityCostText, level, maxLevel, cost, currency, sufficient);
}

void UpgradePanelView::SetFireLabels(std::int32_t level, std::int32_t maxLevel, std::int32_t cost,
                                     UpgradeCurrencyType currency, bool sufficient)
{
    SetLabels(_fireLevelText, _fireCostText, level, maxLevel, cost, currency, sufficient);
}

void UpgradePanelView::SetIceLabels(std::int32_t level, std::int32_t maxLevel, std::int32_t cost,
                                    UpgradeCurrencyType currency, bool sufficient)
{
    SetLabels(_iceLevelText, _iceCostText, level, maxLevel, cost, currency, sufficient);
}

void UpgradePanelView::SetThunderLabels(std::int32_t level, std::int32_t maxLevel, std::int32_t cost,
                                        UpgradeCurrencyType currency, bool sufficient)
{
    SetLabels(_thunderLevelText, _thunderCostText, level, maxLevel, cost, currency, sufficient);
}

void UpgradePanelView::SetUnitLabels(std::int32_t level, std::int32_t maxLevel, std::int32_t cost,
                                     UpgradeCurrencyType currency, bool sufficient)
{
    SetLabels(_unitLevelText, _unitCostText, level, maxLevel, cost, currency, sufficient);
}

// Plays an effect from its beginning, or does nothing if the template has not assigned it.
void UpgradePanelView::PlayIfAssigned(const Engine::Handle<Engine::ParticleSystem>& effect)
{
    if (!effect)
        return;
    // Clearing first makes a quick second purchase restart the effect instead of meeting one that
    // is still playing.
    effect->StopAndClear(true);
    effect->Play(true);
}

void UpgradePanelView::PlaySummonProbabilityVfx()
{
    PlayIfAssigned(_summonProbabilityVfx);
}

// An element other than these three has no label effect, so nothing plays.
void UpgradePanelView::PlayElementLabelVfx(ElementType element)
{
    if (element == ElementType::Fire)
        PlayIfAssigned(_fireLabelVfx);
    else if (element == ElementType::Ice)
        PlayIfAssigned(_iceLabelVfx);
    else if (element == ElementType::Thunder)
        PlayIfAssigned(_thunderLabelVfx);
}

// Gives other code the button's rectangle without exposing the button. The result is an empty
// handle when the template has no thunder button, so callers must test it.
Engine::Handle<Engine::Ui::RectTransform> UpgradePanelView::ThunderButtonRect() const
{
    return _thunderButton ? _thunderButton->Owner().GetComponent<Engine::Ui::RectTransform>()
                          : Engine::Handle<Engine::Ui::RectTransform>{};
}

} // namespace Quellmark::Ui
