/*
 * Clones cells from hidden templates, sizes the well around them and plays their entrance one
 * after another. Every spawned cell is shrunk to zero scale and listed as an appear target, so it
 * stays invisible until PlayAppearAsync grows it or SkipAppear sets it to full size. One
 * cancellation source stands for the current entrance; starting another, clearing the cells or
 * destroying the view cancels it. The usual order is to spawn, play and clear, with
 * ShowStoneConversion and a second play in between for converted units.
 */
#include "game/ui/kit/rewards/ItemAcquirePopupView.h"

#include "engine/async/Combinators.h"
#include "engine/async/Waits.h"
#include "engine/core/Error.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Label.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/kit/LocalizedTextView.h"
#include "game/ui/kit/UiAnimationUtility.h"
#include "game/ui/kit/cards/RelicCellView.h"
#include "game/ui/kit/cards/UnitPoolCardView.h"
#include "game/ui/kit/popups/PopupGrowth.h"
#include "game/ui/kit/rewards/CurrencyIconView.h"
#include "game/ui/kit/rewards/PopupEntrance.h"

namespace Quellmark {

void ItemAcquirePopupView::DescribeReferences(Engine::ReferenceList<ItemAcquirePopupView>& list)
{
    list.Required("confirmButton", &ItemAcquirePopupView::_confirmButton);
    list.Required("singleContainer", &ItemAcquirePopupView::_singleContainer);
    list.Required("scrollContent", &ItemAcquirePopupView::_scrollContent);
    list.Optional("scrollRoot", &ItemAcquirePopupView::_scrollRoot);
    list.Optional("itemsWell", &ItemAcquirePopupView::_itemsWell);
    list.Required("unitCardTemplate", &ItemAcquirePopupView::_unitCardTemplate);
    list.Required("relicCellTemplate", &ItemAcquirePopupView::_relicCellTemplate);
    list.Optional("stoneSection", &ItemAcquirePopupView::_stoneSection);
    list.Optional("stoneIcon", &ItemAcquirePopupView::_stoneIcon);
    list.Optional("descriptionText", &ItemAcquirePopupView::_descriptionLocalized);
}

void ItemAcquirePopupView::Awake()
{
    _entrance = PopupEntrance::Take(Owner());
    _popupContainer = _entrance.Body;
    _titleLocalized = _entrance.Title;
    // The templates serve only as sources for clones, so they are hidden here and Spawn activates
    // each copy.
    _unitCardTemplate->Owner().SetActive(false);
    _relicCellTemplate->Owner().SetActive(false);
    if (_stoneSection)
        _stoneSection->SetActive(false);
}

void ItemAcquirePopupView::OnDestroy()
{
    UiAnimationUtility::KillAll(this);
    CancelAppear();
}

void ItemAcquirePopupView::CancelAppear()
{
    if (!_appearCts)
        return;
    // The member is emptied before Cancel, so any code that Cancel resumes finds no current run.
    auto previous = std::move(_appearCts);
    _appearCts.reset();
    previous->Cancel();
}

void ItemAcquirePopupView::SetTitleKey(std::string key)
{
    if (_titleLocalized)
        _titleLocalized->SetKey(std::move(key));
}

void ItemAcquirePopupView::SetDescriptionKey(std::string key)
{
    ShowDescriptionKey(_descriptionLocalized, std::move(key));
}

template <typename T>
Engine::Handle<T> ItemAcquirePopupView::Spawn(const Engine::Handle<T>& cellTemplate, bool single)
{
    // Single container and scrolling list exclude each other, so the last spawn decides which of
    // them is seen.
    _singleContainer->Owner().SetActive(single);
    auto& scroll = _scrollRoot ? *_scrollRoot : _scrollContent->Owner();
    scroll.SetActive(!single);
    const auto& parent = single ? _singleContainer : _scrollContent;
    auto copy = Engine::SceneObject::Clone(cellTemplate->OwnerHandle(), parent->OwnerHandle());
    copy->SetActive(true);
    _spawnedCells.push_back(copy);
    AddAppearTarget(copy);
    // Runs after the copy is parented and active, because the fit counts active children of the
    // scroll content.
    FitWellToContent();
    return copy->template GetComponent<T>();
}

void ItemAcquirePopupView::FitWellToContent()
{
    // Only the scrolling list of relics takes a taller screen's room, as many rows more as it has; a
    // single card or cell and the stones keep the well's size.
    if (!_itemsWell)
        return;
    const float base = _itemsWell->BaseHeight();
    const auto& scroll = _scrollRoot ? *_scrollRoot : _scrollContent->Owner();
    const auto grid = _scrollContent->Owner().GetComponent<Engine::Ui::GridLayout>();
    // A hidden list, a missing grid or a grid without columns falls back to the base height, which
    // also keeps the division below from dividing by zero.
    if (!scroll.IsActiveSelf() || !grid || grid->Columns() <= 0)
    {
        _itemsWell->SetContentHeight(base, base);
        return;
    }
    std::size_t cells = 0;
    for (std::size_t i = 0; i < _scrollContent->Owner().ChildCount(); ++i)
        if (const auto child = _scrollContent->Owner().Child(i); child && child->IsActiveSelf())
            ++cells;
    const auto columns = static_cast<std::size_t>(grid->Columns());
    // Rounds up to whole rows: 7 cells in 3 columns give (7 + 2) / 3 = 3 rows. The base height
    // already holds the first row, so two pitches are added; an empty list counts as one row and
    // adds nothing.
    const auto rows = std::max<std::size_t>((cells + columns - 1) / columns, 1);
    const float pitch = grid->CellSize().Y + grid->Spacing().Y;
    _itemsWell->SetContentHeight(base + static_cast<float>(rows - 1) * pitch, base);
}

void ItemAcquirePopupView::AddAppearTarget(const Engine::Handle<Engine::SceneObject>& object)
{
    // An object without a rect cannot be animated, so it is left at its own scale instead of being
    // shrunk and never grown back.
    auto rect = object->GetComponent<Engine::Ui::RectTransform>();
    if (!rect)
        return;
    object->Transform().SetLocalScale({0, 0});
    _appearTargets.push_back(rect);
}

Engine::Handle<UnitPoolCardView> ItemAcquirePopupView::SpawnSingleUnitCard()
{
    return Spawn(_unitCardTemplate, true);
}

Engine::Handle<RelicCellView> ItemAcquirePopupView::SpawnSingleRelicCell()
{
    return Spawn(_relicCellTemplate, true);
}

Engine::Handle<RelicCellView> ItemAcquirePopupView::SpawnScrollRelicCell()
{
    return Spawn(_relicCellTemplate, false);
}

void ItemAcquirePopupView::ShowStoneConversion(std::int32_t stoneAmount)
{
    // Drops the hidden cards from the targets, so the next entrance animates the stone icon alone.
    _appearTargets.clear();
    // The cards stay alive, out of sight, until the cells are cleared.
    _singleContainer->Owner().SetActive(false);
    (_scrollRoot ? *_scrollRoot : _scrollContent->Owner()).SetActive(false);
    if (_stoneSection)
        _stoneSection->SetActive(true);
    // The list is hidden by now, which brings a well that had grown for it back to its base
    // height.
    FitWellToContent();
    if (!_stoneIcon)
        return;
    _stoneIcon->Owner().SetActive(true);
    _stoneIcon->SetData(StageRewardType::ReinforcementStone, stoneAmount);
    AddAppearTarget(_stoneIcon->OwnerHandle());
}

Engine::Task<> ItemAcquirePopupView::PlayAppearAsync()
{
    // Ends an entrance still in progress, so that two runs never scale the same targets.
    CancelAppear();
    UiAnimationUtility::KillAll(this);
    auto run = std::make_shared<Engine::CancellationSource>();
    _appearCts = run;
    const auto token = run->Token();
    _isAppearing = true;

    // Lives outside the try block and so is destroyed on every way out, cancellation included. It
    // also answers after each wait whether the view still exists, which must be asked before a
    // member is read.
    const AppearRunEnd finish(_isAppearing, _appearCts, run, Lifetime().Watch());

    try
    {
        co_await _entrance.PlayAsync(BackgroundAlpha, _popupAnimationDuration, this);
        if (!finish.ViewAlive() || token.IsCancellationRequested())
            co_return;
        // A copy, because the member list can be cleared or refilled while this loop waits between
        // cells.
        const auto targets = _appearTargets;
        std::vector<Engine::Task<>> appearances;
        for (std::size_t i = 0; i < targets.size(); ++i)
        {
            // The first cell starts at once and each later one a stagger after the one before, so
            // a fourth cell starts three staggers in. The animations overlap, and the task ends
            // when the last of them has.
            if (i > 0)
            {
                co_await Engine::RealDelay(_cellAppearStagger, token);
                if (!finish.ViewAlive())
                    co_return;
            }
            appearances.push_back(UiAnimationUtility::CellAppearAsync(targets[i], {}, 0, _cellAppearDuration, this));
        }
        if (!appearances.empty())
            co_await Engine::WhenAll(appearances);
    }
    catch (const Engine::CancelledError&)
    {}
}

void ItemAcquirePopupView::SkipAppear()
{
    if (!_isAppearing)
        return;
    _isAppearing = false;
    // Running animations are stopped before the final values are set, or they could overwrite
    // them.
    UiAnimationUtility::KillAll(this);
    _entrance.Snap(BackgroundAlpha);
    // Covers cells whose turn had not come yet, which would otherwise stay at zero scale.
    for (const auto& target : _appearTargets)
        if (target)
            target->Owner().Transform().SetLocalScale({1, 1});
    // Wakes the run from its stagger delay, so it does not go on to animate cells that already
    // stand at full size.
    if (_appearCts)
        _appearCts->Cancel();
}

void ItemAcquirePopupView::ClearCells()
{
    // The entrance and its animations are stopped first, because they work on the cells destroyed
    // below.
    CancelAppear();
    UiAnimationUtility::KillAll(this);
    for (const auto& cell : _spawnedCells)
        if (cell)
            cell->Destroy();
    _spawnedCells.clear();
    _appearTargets.clear();
    // Hidden again so that the next showing does not open with the stones of this one.
    if (_stoneSection)
        _stoneSection->SetActive(false);
    FitWellToContent();
}

} // namespace Quellmark
