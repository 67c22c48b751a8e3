/*
 * Shows one upgrade's name, level and cost, and passes taps on its upgrade and detail buttons to
 * callbacks the owner can replace. Awake clears the labels and takes the two currency sprites from
 * sample images, and SetCost later picks one of them. SetCost and SetMaxLevel are the two looks of
 * the cost area, and each undoes what the other changed.
 */
#include "game/modes/horde/ui/HordeUpgradeButtonView.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/data/configs/HapticConfigs.h"
#include "game/ui/kit/ButtonBinding.h"
#include "game/ui/kit/UiAnimationUtility.h"
#include "game/ui/kit/feedback/ButtonFeedback.h"

namespace Quellmark::Ui {

namespace {
const Engine::TemplateClassRegistrar<HordeUpgradeButtonView> registrar{"HordeUpgradeButtonView"};
} // namespace

void HordeUpgradeButtonView::DescribeReferences(Engine::ReferenceList<HordeUpgradeButtonView>& list)
{
    list.Optional("detailButton", &HordeUpgradeButtonView::_detailButton);
    list.Optional("upgradeButton", &HordeUpgradeButtonView::_upgradeButton);
    list.Optional("nameText", &HordeUpgradeButtonView::_nameText);
    list.Optional("levelText", &HordeUpgradeButtonView::_levelText);
    list.Optional("costText", &HordeUpgradeButtonView::_costText);
    list.Optional("costIcon", &HordeUpgradeButtonView::_costIcon);
    list.Optional("mineralSprite", &HordeUpgradeButtonView::_mineralSpriteSample);
    list.Optional("gasSprite", &HordeUpgradeButtonView::_gasSpriteSample);
    list.Optional("upgradeVfxRoot", &HordeUpgradeButtonView::_upgradeVfxRoot);
}

void HordeUpgradeButtonView::Awake()
{
    // Clears whatever text the template carries, so nothing shows before real values are set.
    SetPlainText(_nameText, "");
    SetPlainText(_levelText, "");
    SetPlainText(_costText, "");
    // The samples serve as sources of sprites. If one is missing its sprite stays unset, and
    // SetCost then leaves the icon's picture as it was.
    if (_mineralSpriteSample)
        _mineralSprite = _mineralSpriteSample->Sprite();
    if (_gasSpriteSample)
        _gasSprite = _gasSpriteSample->Sprite();
    HapticButtonFeedback::AddTo(_upgradeButton, std::string(HapticIds::HordeUpgradePress), "");
}

void HordeUpgradeButtonView::OnDestroy()
{
    RemoveClickListeners();
}

void HordeUpgradeButtonView::SetClickListeners(Engine::Callback<void()> onUpgrade, Engine::Callback<void()> onDetail)
{
    // Unbinding first keeps a repeated call from binding the handlers twice. It must come before
    // the two moves, because it also empties both callbacks.
    RemoveClickListeners();
    _upgradeCallback = std::move(onUpgrade);
    _detailCallback = std::move(onDetail);
    ButtonBinding::Bind(_upgradeButton, {this, &HordeUpgradeButtonView::OnUpgradeClicked});
    ButtonBinding::Bind(_detailButton, {this, &HordeUpgradeButtonView::OnDetailClicked});
}

void HordeUpgradeButtonView::RemoveClickListeners()
{
    ButtonBinding::Unbind(_upgradeButton, {this, &HordeUpgradeButtonView::OnUpgradeClicked});
    ButtonBinding::Unbind(_detailButton, {this, &HordeUpgradeButtonView::OnDetailClicked});
    _upgradeCallback = {};
    _detailCallback = {};
}

void HordeUpgradeButtonView::OnUpgradeClicked()
{
    // Calls a copy, because the callback may itself replace or remove the listeners, which would
    // overwrite the member while it is still running.
    if (auto callback = _upgradeCallback)
        callback();
}

void HordeUpgradeButtonView::OnDetailClicked()
{
    // Copied for the same reason as the upgrade callback.
    if (auto callback = _detailCallback)
        callback();
}

void HordeUpgradeButtonView::SetName(std::string name)
{
    SetPlainText(_nameText, std::move(name));
}

void HordeUpgradeButtonView::SetLevel(std::int32_t currentLevel, std::int32_t maxLevel)
{
    // Skips building the text when neither number has changed. Both are compared, so a new maximum
    // alone still redraws: 3 of 10 reads "Lv.3/10", then 3 of 12 reads "Lv.3/12".
    if (currentLevel == _lastLevel && maxLevel == _lastMaxLevel)
        return;
    _lastLevel = currentLevel;
    _lastMaxLevel = maxLevel;
    SetPlainText(_levelText, "Lv." + std::to_string(currentLevel) + "/" + std::to_string(maxLevel));
}

void HordeUpgradeButtonView::SetCost(std::int32_t cost, UpgradeCurrencyType currency, bool isSufficient)
{
    SetPlainText(_costText, std::to_string(cost));
    if (_costText)
        _costText->SetColor(isSufficient ? SufficientColor : InsufficientColor);
    if (!_costIcon)
        return;
    // Mineral has its own sprite; any other currency value falls to the gas one.
    const auto& sprite = currency == UpgradeCurrencyType::Mineral ? _mineralSprite : _gasSprite;
    if (sprite)
        _costIcon->SetSprite(sprite);
    // SetMaxLevel switches the icon's object off, so a cost shown after it has to switch it on
    // again.
    _costIcon->Owner().SetActive(true);
}

// Changes only the cost area; whether the button can be pressed is left to SetInteractable.
void HordeUpgradeButtonView::SetMaxLevel()
{
    SetPlainText(_costText, std::string(MaxLevelLabel));
    // Without this the label would keep the insufficient color of the last cost shown.
    if (_costText)
        _costText->SetColor(SufficientColor);
    if (_costIcon)
        _costIcon->Owner().SetActive(false);
}

void HordeUpgradeButtonView::SetInteractable(bool interactable)
{
    if (_upgradeButton)
        _upgradeButton->SetInteractable(interactable);
}

void HordeUpgradeButtonView::PlayUpgradeVfx()
{
    if (_upgradeVfxRoot)
        UiOneShotVfx::Play(_upgradeVfxRoot);
}

} // namespace Quellmark::Ui
