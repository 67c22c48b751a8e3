/*
 * Builds the reward icons from a template and runs the entrance that reveals them. BuildRewardList
 * leaves its icons invisible, so PlayAppearAsync or SkipAppear has to follow before they can be
 * seen. Each run owns a cancellation source held in _appearCts, and starting a run, clearing the
 * list or destroying the view cancels the current one. The run is a coroutine that may outlive the
 * view, so it checks that the view is alive after a wait before it touches members again.
 */
#include "game/ui/kit/rewards/RewardPopupView.h"

#include "engine/async/Combinators.h"
#include "engine/async/Waits.h"
#include "engine/core/Error.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Label.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/UiLayout.h"
#include "game/data/types/RewardItem.h"
#include "game/ui/kit/LocalizedTextView.h"
#include "game/ui/kit/ScrollUserDragDetector.h"
#include "game/ui/kit/UiAnimationUtility.h"
#include "game/ui/kit/popups/PopupGrowth.h"
#include "game/ui/kit/rewards/ArkModuleDetailBinder.h"
#include "game/ui/kit/rewards/CurrencyDetailBinder.h"
#include "game/ui/kit/rewards/CurrencyIconView.h"
#include "game/ui/kit/rewards/PopupEntrance.h"
#include "game/ui/kit/rewards/RelicDetailIconBinder.h"
#include "game/ui/kit/rewards/SkillDetailIconBinder.h"
#include "game/ui/kit/rewards/SkinDetailBinder.h"
#include "game/ui/kit/rewards/UnitDetailIconBinder.h"

#include <algorithm>

namespace Quellmark {

void RewardPopupView::DescribeReferences(Engine::ReferenceList<RewardPopupView>& list)
{
    // Required references are used without a test in places, as the icon template is in Awake;
    // optional ones are tested before use.
    list.Required("rewardListContent", &RewardPopupView::_rewardListContent);
    list.Required("currencyIconTemplate", &RewardPopupView::_currencyIconTemplate);
    list.Optional("confettiVfx", &RewardPopupView::_confettiVfx);
    list.Optional("rewardScrollRect", &RewardPopupView::_rewardScrollRect);
    list.Optional("rewardWell", &RewardPopupView::_rewardWell);
    list.Required("confirmButton", &RewardPopupView::_confirmButton);
    list.Optional("itemNameText", &RewardPopupView::_itemNameText);
    list.Optional("descriptionText", &RewardPopupView::_descriptionLocalized);
}

void RewardPopupView::Awake()
{
    _entrance = PopupEntrance::Take(Owner());
    _popupContainer = _entrance.Body;
    _titleLocalized = _entrance.Title;
    if (_rewardScrollRect)
    {
        _scrollDragDetector = _rewardScrollRect->Owner().GetComponent<ScrollUserDragDetector>();
        if (!_scrollDragDetector)
            _scrollDragDetector = _rewardScrollRect->Owner().AddComponent<ScrollUserDragDetector>();
    }
    if (_confettiVfx)
    {
        // The confetti lies over the whole body instead of taking a place in its column.
        _confettiVfx->AddComponent<Engine::Ui::LayoutElement>()->SetIgnoreLayout(true);
        if (auto rect = _confettiVfx->GetComponent<Engine::Ui::RectTransform>())
            rect->Stretch();
    }
    _currencyIconTemplate->Owner().SetActive(false);
    SetConfettiVisible(false);
}

void RewardPopupView::OnDestroy()
{
    CancelAppear();
    UiAnimationUtility::KillAll(this);
}

void RewardPopupView::CancelAppear()
{
    if (_appearCts)
    {
        // The source leaves the member before it is cancelled. If cancelling resumes the old run
        // at once, its AppearRunEnd finds that _appearCts is no longer its own and leaves
        // _isAppearing alone.
        auto previous = std::move(_appearCts);
        _appearCts.reset();
        previous->Cancel();
    }
}

void RewardPopupView::SetConfettiVisible(bool visible)
{
    if (_confettiVfx)
        _confettiVfx->SetActive(visible);
}

void RewardPopupView::BuildRewardList(const std::vector<RewardItem>& rewards)
{
    ClearRewardList();
    if (!_currencyIconTemplate || !_rewardListContent)
        return;
    for (std::size_t i = 0; i < rewards.size(); ++i)
    {
        const auto& reward = rewards[i];
        // A reward needs a positive amount, ark module or random box to get an icon. The indices
        // then have gaps: if reward 1 is skipped out of three, the icons are rewardIcon0 and
        // rewardIcon2, and _spawnedRewardIndices holds {0, 2}.
        if (reward.Amount <= 0 && reward.ArkModuleId <= 0 && reward.RandomBoxId <= 0)
            continue;
        auto copy = Engine::SceneObject::Clone(_currencyIconTemplate->OwnerHandle(), _rewardListContent->OwnerHandle());
        copy->SetName("RewardIcon_" + std::to_string(i));
        // Named by its place among the rewards, so that scripts reach one icon among the many.
        copy->SetId("rewardIcon" + std::to_string(i));
        // The template was switched off in Awake, so its copy is switched on here.
        copy->SetActive(true);
        auto icon = copy->GetComponent<CurrencyIconView>();
        icon->SetData(reward);
        // Every kind an icon can show opens its own detail; the icon raises only the event of its kind.
        CurrencyDetailBinder::Bind(icon.TryGet());
        RandomBoxDetailIconBinder::Bind(icon.TryGet());
        SkinDetailBinder::Bind(icon.TryGet());
        UnitDetailIconBinder::Bind(icon.TryGet());
        RelicDetailIconBinder::Bind(icon.TryGet());
        SkillDetailIconBinder::Bind(icon.TryGet());
        ArkModuleDetailBinder::Bind(icon.TryGet());
        // Zero scale and zero alpha hide the icon until its turn in the entrance, or until
        // SnapToFinalState sets both to 1.
        copy->Transform().SetLocalScale({0, 0});
        if (icon->AppearCanvasGroup())
            icon->AppearCanvasGroup()->SetAlpha(0);
        // The two vectors grow together, one entry each per icon; the presenter relies on equal
        // positions in them.
        _spawnedIcons.push_back(icon);
        _spawnedRewardIndices.push_back(i);
    }
    FitWindowToRows();
    ShowSingleItemName();
    if (_rewardScrollRect)
        _rewardScrollRect->SetVerticalPosition(1);
}

void RewardPopupView::ShowSingleItemName()
{
    // A lone reward is named in full under the well, where the line may wrap; among several the tiles
    // speak for themselves, and a tile is too narrow for a long name beside its amount.
    if (!_itemNameText)
        return;
    // Counts icons rather than rewards, so two rewards of which one was skipped still show a name.
    const bool single = _spawnedIcons.size() == 1 && _spawnedIcons.front();
    const std::string name = single ? _spawnedIcons.front()->CurrentDisplayName() : std::string();
    _itemNameText->Owner().SetActive(!name.empty());
    if (!name.empty())
        _itemNameText->SetText(name);
}

void RewardPopupView::FitWindowToRows()
{
    // The well opens as tall as the rows it lists, up to three at 9:16 and as many more as a taller
    // screen has room for, so that a ten pull shows every icon; only a longer list scrolls.
    if (!_rewardWell)
        return;
    const auto grid = _rewardListContent->Owner().GetComponent<Engine::Ui::GridLayout>();
    if (!grid || grid->Columns() <= 0)
        return;
    const auto columns = static_cast<std::size_t>(grid->Columns());
    // Rounds up to whole rows: with 5 columns, 11 icons give (11 + 4) / 5 = 3. An empty list still
    // counts as one row.
    const auto rows = std::max<std::size_t>((_spawnedIcons.size() + columns - 1) / columns, 1);
    const float pitch = grid->CellSize().Y + grid->Spacing().Y;
    // Takes the pitch of the other rows off the template height, which keeps any margin around
    // them. With a base height of 500 and a pitch of 160, one row is 500 - 2 * 160 = 180, three
    // rows give 500 again and four give 660.
    const float oneRow = _rewardWell->BaseHeight() - static_cast<float>(BaseWindowRows - 1) * pitch;
    _rewardWell->SetContentHeight(oneRow + static_cast<float>(rows - 1) * pitch, oneRow);
}

void RewardPopupView::ClearRewardList()
{
    CancelAppear();
    UiAnimationUtility::KillAll(this);
    if (_rewardListContent)
    {
        auto& content = _rewardListContent->Owner();
        // Walks from the last child to the first, so the indices still to visit hold even if a
        // destroyed child leaves the list at once. The template may live among the icons and must
        // survive for the next build.
        for (std::size_t i = content.ChildCount(); i-- > 0;)
        {
            auto child = content.Child(i);
            if (_currencyIconTemplate && child == _currencyIconTemplate->OwnerHandle())
                continue;
            child->Destroy();
        }
    }
    _spawnedIcons.clear();
    _spawnedRewardIndices.clear();
    if (_itemNameText)
        _itemNameText->Owner().SetActive(false);
    SetConfettiVisible(false);
}

void RewardPopupView::SetTitleKey(std::string key)
{
    if (_titleLocalized)
        _titleLocalized->SetKey(std::move(key));
}

void RewardPopupView::SetDescriptionKey(std::string key)
{
    ShowDescriptionKey(_descriptionLocalized, std::move(key));
}

void RewardPopupView::ReplaceRewardWithStone(std::size_t index, std::int32_t stoneAmount)
{
    if (index < _spawnedIcons.size() && _spawnedIcons[index])
    {
        _spawnedIcons[index]->SetData(StageRewardType::ReinforcementStone, stoneAmount);
        // The lone icon now has another name, so the line under the well is refreshed too.
        ShowSingleItemName();
    }
}

void RewardPopupView::LockListToTop()
{
    // The layout is rebuilt first, so that the scroll position, and later the overflow test, work
    // with the current height of the content.
    if (_rewardListContent)
        Engine::Ui::UiLayout::Rebuild(*_rewardListContent);
    if (_rewardScrollRect)
    {
        _rewardScrollRect->StopMovement();
        _rewardScrollRect->SetVerticalPosition(1);
    }
}

Engine::Task<> RewardPopupView::PlayAppearAsync()
{
    CancelAppear();
    UiAnimationUtility::KillAll(this);
    auto run = std::make_shared<Engine::CancellationSource>();
    _appearCts = run;
    const auto token = run->Token();
    _isAppearing = true;
    if (_scrollDragDetector)
        _scrollDragDetector->ResetInteraction();

    // Lives outside the try block, so the flag is settled on every way out, including
    // cancellation. It holds a reference to the flag and writes through it only while the view is
    // alive and this run is still the current one.
    const AppearRunEnd finish(_isAppearing, _appearCts, run, Lifetime().Watch());

    try
    {
        co_await _entrance.PlayAsync(_backgroundFadeTargetAlpha, _popupAnimationDuration, this);
        if (!finish.ViewAlive() || token.IsCancellationRequested())
            co_return;
        SetConfettiVisible(true);
        if (_spawnedIcons.empty())
        {
            _isAppearing = false;
            co_return;
        }
        LockListToTop();
        std::vector<Engine::Task<>> appearances;
        // The run keeps its own copy, because ClearRewardList or a rebuild can change the member
        // while the loop is waiting.
        const auto icons = _spawnedIcons;
        for (std::size_t i = 0; i < icons.size(); ++i)
        {
            if (i > 0)
            {
                // Staggers the starts: at a delay of 0.1, the fifth icon starts 0.4 seconds after
                // the first. The animations are collected and awaited together below, so
                // neighbours overlap.
                co_await Engine::RealDelay(_itemAnimationDelay, token);
                if (!finish.ViewAlive())
                    co_return;
            }
            if (const auto& icon = icons[i])
                appearances.push_back(UiAnimationUtility::IconAppearAsync(icon, 0, _itemAnimationDuration, this));
        }
        co_await Engine::WhenAll(appearances);
        if (!finish.ViewAlive() || token.IsCancellationRequested())
            co_return;
        // Cleared before the glide, so a confirm tap while the list scrolls acts as a confirm
        // instead of a skip.
        _isAppearing = false;
        if (_rewardScrollRect && _scrollDownDuration > 0 && ListOverflows() &&
            !(_scrollDragDetector && _scrollDragDetector->HasUserDragged()))
            co_await UiAnimationUtility::ScrollNormalizedAsync(_rewardScrollRect, 1, 0, _scrollDownDuration, this);
    }
    catch (const Engine::CancelledError&)
    {}
}

bool RewardPopupView::ListOverflows() const
{
    // A list that fits its window has nowhere to glide to; its top is already its bottom.
    const auto& content = _rewardScrollRect->Content();
    const auto viewport = _rewardScrollRect->Owner().GetComponent<Engine::Ui::RectTransform>();
    // The caller has to make sure that there is a scroll view, since it is used here without a
    // test.
    return content && viewport && content->Size().Y > viewport->Size().Y;
}

void RewardPopupView::SkipAppear()
{
    if (!_isAppearing)
        return;
    // The flag drops first, then the final state is set, then the run is cancelled. The source
    // stays in _appearCts until the next CancelAppear.
    _isAppearing = false;
    SnapToFinalState();
    if (_appearCts)
        _appearCts->Cancel();
}

void RewardPopupView::SnapToFinalState()
{
    // Running animations are stopped first, as they would otherwise write over the final values
    // set below.
    UiAnimationUtility::KillAll(this);
    _entrance.Snap(_backgroundFadeTargetAlpha);
    // The skip may come before the run has reached the confetti, so it is shown here as well.
    SetConfettiVisible(true);
    for (const auto& icon : _spawnedIcons)
    {
        if (!icon)
            continue;
        icon->Owner().Transform().SetLocalScale({1, 1});
        if (icon->AppearCanvasGroup())
            icon->AppearCanvasGroup()->SetAlpha(1);
        icon->RebuildTextMeshes();
    }
    LockListToTop();
}

} // namespace Quellmark
