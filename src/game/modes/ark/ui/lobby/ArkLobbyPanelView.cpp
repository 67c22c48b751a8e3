/*
 * Puts the values it is handed onto the panel's labels, gauges, icons and boxes, and switches the
 * panel between its normal and its deck edit layout. The template fills the handles through
 * DescribeReferences, and each setter then works on its own parts. Two measures are taken from the
 * live layout on first use and kept, the main gauge's full width and the slot box's resting
 * position, because the setters overwrite the values they come from.
 */
#include "game/modes/ark/ui/lobby/ArkLobbyPanelView.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UiLayout.h"
#include "game/modes/ark/ui/deck/ArkLobbyDeckView.h"
#include "game/modes/ark/ui/lobby/ArkCurrencyBarView.h"
#include "game/ui/kit/ButtonBinding.h"
#include "game/ui/kit/RedDotView.h"
#include "game/ui/kit/rewards/CurrencyDetailBinder.h"
#include "game/ui/kit/rewards/CurrencyIconView.h"
#include "game/ui/kit/rewards/UnitDetailIconBinder.h"

#include <algorithm>

namespace Quellmark::Ui {

namespace {
const Engine::TemplateClassRegistrar<ArkLobbyPanelView> registrar{"ArkLobbyPanelView"};
} // namespace

// Each entry is optional, so a method has to test a handle before it goes through it. A new
// template part needs its entry here as well as its field.
void ArkLobbyPanelView::DescribeReferences(Engine::ReferenceList<ArkLobbyPanelView>& list)
{
    list.Optional("deckView", &ArkLobbyPanelView::_deckView);
    list.Optional("currencyBar", &ArkLobbyPanelView::_currencyBar);
    list.Optional("topCanvasGroup", &ArkLobbyPanelView::_topCanvasGroup);
    list.Optional("topRoot", &ArkLobbyPanelView::_topRoot);
    list.Optional("stageNameBox", &ArkLobbyPanelView::_stageNameBox);
    list.Optional("stageNameLayoutTarget", &ArkLobbyPanelView::_stageNameLayoutTarget);
    list.Optional("stageNameText", &ArkLobbyPanelView::_stageNameText);
    list.Optional("stageInfoBox", &ArkLobbyPanelView::_stageInfoBox);
    list.Optional("seasonCountdownText", &ArkLobbyPanelView::_seasonCountdownText);
    list.Optional("enemyBox", &ArkLobbyPanelView::_enemyBox);
    list.Optional("enemyListCanvasGroup", &ArkLobbyPanelView::_enemyListCanvasGroup);
    list.Optional("enemyImages", &ArkLobbyPanelView::_enemyImages);
    list.Optional("slotBox", &ArkLobbyPanelView::_slotBox);
    list.Optional("rightButtonBox", &ArkLobbyPanelView::_rightButtonBox);
    list.Optional("buttonBox", &ArkLobbyPanelView::_buttonBox);
    list.Optional("buttonBoxCanvasGroup", &ArkLobbyPanelView::_buttonBoxCanvasGroup);
    list.Optional("attackPowerBox", &ArkLobbyPanelView::_attackPowerBox);
    list.Optional("attackPowerButton", &ArkLobbyPanelView::_attackPowerButton);
    list.Optional("attackPowerText", &ArkLobbyPanelView::_attackPowerText);
    list.Optional("attackBoxCanvasGroup", &ArkLobbyPanelView::_attackBoxCanvasGroup);
    list.Optional("attackPowerRedDot", &ArkLobbyPanelView::_attackPowerRedDot);
    list.Optional("startButton", &ArkLobbyPanelView::_startButton);
    list.Optional("goToLobbyButton", &ArkLobbyPanelView::_goToLobbyButton);
    list.Optional("shopButton", &ArkLobbyPanelView::_shopButton);
    list.Optional("shopRedDot", &ArkLobbyPanelView::_shopRedDot);
    list.Optional("patrolButton", &ArkLobbyPanelView::_patrolButton);
    list.Optional("patrolRedDot", &ArkLobbyPanelView::_patrolRedDot);
    list.Optional("rewardListButton", &ArkLobbyPanelView::_rewardListButton);
    list.Optional("rankingButton", &ArkLobbyPanelView::_rankingButton);
    list.Optional("ruleButton", &ArkLobbyPanelView::_ruleButton);
    list.Optional("stageInfoButton", &ArkLobbyPanelView::_stageInfoButton);
    list.Optional("subStageGaugeSlider", &ArkLobbyPanelView::_subStageGaugeSlider);
    list.Optional("mainStageGaugeFill", &ArkLobbyPanelView::_mainStageGaugeFill);
    list.Optional("nextRewardIcon", &ArkLobbyPanelView::_nextRewardIcon);
    list.Optional("stageRewardBox", &ArkLobbyPanelView::_stageRewardBox);
}

void ArkLobbyPanelView::SetStageName(std::string stageName)
{
    SetPlainText(_stageNameText, std::move(stageName));
    if (_stageNameLayoutTarget)
        Engine::Ui::UiLayout::Rebuild(*_stageNameLayoutTarget);
}

void ArkLobbyPanelView::SetSeasonCountdown(std::string text)
{
    SetPlainText(_seasonCountdownText, std::move(text));
}

void ArkLobbyPanelView::SetTechPower(std::int32_t techPower)
{
    SetPlainText(_attackPowerText, std::to_string(techPower));
}

void ArkLobbyPanelView::SetStageProgress(std::int32_t clearedStage, std::int32_t nextRequiredStage,
                                         std::int32_t claimedCount, std::int32_t totalRewardCount)
{
    if (_subStageGaugeSlider)
    {
        // With a next stage of 10 and 7 cleared, the range is 0 to 10 and the value 7. Without a
        // target the range falls back to 0 to 1 with the value 0, so the gauge is empty and its
        // range still has a length.
        const bool hasTarget = nextRequiredStage >= 1;
        _subStageGaugeSlider->SetRange(0.0f, static_cast<float>(hasTarget ? nextRequiredStage : 1));
        _subStageGaugeSlider->SetValueWithoutNotify(hasTarget ? static_cast<float>(std::max(clearedStage, 0)) : 0.0f);
    }
    if (!_mainStageGaugeFill)
        return;
    const auto rect = _mainStageGaugeFill->Owner().GetComponent<Engine::Ui::RectTransform>();
    if (!rect)
        return;
    // The width is read before the first resize below and then kept: a later read would return the
    // already shortened bar, and each call would shrink it further. The first call must therefore
    // find the bar at its full width.
    if (!_mainStageGaugeFullWidth)
        _mainStageGaugeFullWidth = rect->Size().X;
    const float full = *_mainStageGaugeFullWidth;
    float width = 0.0f;
    // A full width of 300 with 5 rewards gives 60 for each, so 2 claimed make 120. The clamp holds
    // 6 claimed at 300, and a total of 0 leaves the width at 0 without a division.
    if (totalRewardCount >= 1)
        width = std::clamp(full / static_cast<float>(totalRewardCount) * static_cast<float>(std::max(claimedCount, 0)),
                           0.0f, full);
    rect->SetSizeWithCurrentAnchors(0, width);
}

float ArkLobbyPanelView::MainStageGaugeWidth() const
{
    if (!_mainStageGaugeFill)
        return 0.0f;
    const auto rect = _mainStageGaugeFill->Owner().GetComponent<Engine::Ui::RectTransform>();
    return rect ? rect->Size().X : 0.0f;
}

void ArkLobbyPanelView::SetNextReward(const std::optional<RewardItem>& reward)
{
    if (!_nextRewardIcon)
        return;
    // The flag keeps the binders from being attached again when a later call brings another
    // reward.
    if (!_nextRewardBound)
    {
        // A tap on the next reward opens the box's or the item's detail.
        _nextRewardBound = true;
        CurrencyDetailBinder::Bind(_nextRewardIcon.TryGet());
        RandomBoxDetailIconBinder::Bind(_nextRewardIcon.TryGet());
    }
    if (reward)
        _nextRewardIcon->SetData(*reward);
    SetPartActive(_nextRewardIcon->OwnerHandle(), reward.has_value());
}

std::vector<Engine::Handle<Engine::Ui::Image>> ArkLobbyPanelView::EnemyImages() const
{
    std::vector<Engine::Handle<Engine::Ui::Image>> images;
    if (!_enemyImages)
        return images;
    // A child without an image is passed over, so an index counts images and not children: if the
    // second of three children has none, index 1 is the third child.
    for (std::size_t i = 0; i < _enemyImages->ChildCount(); ++i)
        if (auto image = _enemyImages->Child(i)->GetComponent<Engine::Ui::Image>())
            images.push_back(image);
    return images;
}

void ArkLobbyPanelView::SetEnemyIcons(const std::vector<std::shared_ptr<Engine::Sprite>>& icons)
{
    const auto images = EnemyImages();
    for (std::size_t i = 0; i < images.size(); ++i)
    {
        // Images past the end of the list get null and hide; icons past the last image are
        // ignored. With 2 icons and 4 images, the first two images can show and the last two hide.
        const auto& icon = i < icons.size() ? icons[i] : nullptr;
        if (icon)
            images[i]->SetSprite(icon);
        SetPartActive(images[i]->OwnerHandle(), icon != nullptr);
    }
}

void ArkLobbyPanelView::SetStartInteractable(bool interactable)
{
    if (_startButton)
        _startButton->SetInteractable(interactable);
}

// An empty group means that only the box's active state changes. With a group, alpha, interaction
// and input blocking change together, so a faded box does not go on catching taps.
void ArkLobbyPanelView::SetBox(const Engine::Handle<Engine::SceneObject>& box,
                               const Engine::Handle<Engine::Ui::CanvasGroup>& group, bool visible)
{
    SetPartActive(box, visible);
    if (!group)
        return;
    group->SetAlpha(visible ? 1.0f : 0.0f);
    group->SetInteractable(visible);
    group->SetBlocksInput(visible);
}

void ArkLobbyPanelView::SetEditMode(bool editing)
{
    _isEditMode = editing;
    const bool visible = !editing;
    SetBox(_topRoot, _topCanvasGroup, visible);
    SetBox(_stageNameBox, {}, visible);
    SetBox(_stageInfoBox, {}, visible);
    SetBox(_stageRewardBox, {}, visible);
    SetBox(_enemyBox, _enemyListCanvasGroup, visible);
    SetBox(_attackPowerBox, _attackBoxCanvasGroup, visible);
    SetBox(_buttonBox, _buttonBoxCanvasGroup, visible);
    SetBox(_rightButtonBox, {}, visible);
    if (_slotBox)
    {
        // The resting position is kept from the first call, whichever mode it asks for, so the box
        // must be at rest by then. Y is worked out from it and not from the current Y: with a rest
        // of -100 and an offset of 334, editing gives 234, a repeated call gives 234 again, and
        // leaving gives -100. X keeps its current value.
        if (!_slotBoxBasePosition)
            _slotBoxBasePosition = _slotBox->AnchoredPosition();
        _slotBox->SetAnchoredPosition(
            {_slotBox->AnchoredPosition().X, _slotBoxBasePosition->Y + (editing ? _slotBoxEditOffsetY : 0.0f)});
    }
    if (_deckView)
        _deckView->SetEditMode(editing);
}

} // namespace Quellmark::Ui
