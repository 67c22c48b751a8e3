#include "game/ui/kit/rewards/ItemAcquirePopupView.h"

#include "engine/async/Combinators.h"
#include "engine/async/Waits.h"
#include "engine/core/Error.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/kit/KitElements.h"
#include "game/ui/kit/LocalizedTextView.h"
#include "game/ui/kit/PopupAnimationComponent.h"
#include "game/ui/kit/UiAnimationUtility.h"
#include "game/ui/kit/cards/RelicCellView.h"
#include "game/ui/kit/cards/UnitPoolCardView.h"
#include "game/ui/kit/rewards/CurrencyIconView.h"

namespace Quellmark {

void ItemAcquirePopupView::DescribeReferences(Engine::ReferenceList<ItemAcquirePopupView>& list)
{
    list.Required("confirmButton", &ItemAcquirePopupView::_confirmButton);
    list.Required("singleContainer", &ItemAcquirePopupView::_singleContainer);
    list.Required("scrollContent", &ItemAcquirePopupView::_scrollContent);
    list.Optional("scrollRoot", &ItemAcquirePopupView::_scrollRoot);
    list.Required("unitCardTemplate", &ItemAcquirePopupView::_unitCardTemplate);
    list.Required("relicCellTemplate", &ItemAcquirePopupView::_relicCellTemplate);
    list.Optional("stoneSection", &ItemAcquirePopupView::_stoneSection);
    list.Optional("stoneIcon", &ItemAcquirePopupView::_stoneIcon);
    list.Optional("descriptionText", &ItemAcquirePopupView::_descriptionLocalized);
}

void ItemAcquirePopupView::Awake()
{
    // This popup plays its own entrance; the frame's standard one would fight it.
    if (auto standard = Owner().GetComponent<PopupAnimationComponent>())
    {
        standard->KillAllSequences();
        standard->SetEnabled(false);
    }
    _rootCanvasGroup = Owner().GetComponent<Engine::Ui::CanvasGroup>();
    if (auto frame = Owner().GetComponent<PopupFrame>())
    {
        if (frame->Background())
            _backgroundCanvasGroup = frame->Background()->Owner().GetComponent<Engine::Ui::CanvasGroup>();
        _popupContainer = frame->Body();
        if (frame->Title())
            _titleLocalized = frame->Title()->Owner().GetComponent<LocalizedTextView>();
    }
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
    if (!_descriptionLocalized)
        return;
    const bool shown = !key.empty();
    if (shown)
        _descriptionLocalized->SetKey(std::move(key));
    _descriptionLocalized->Owner().SetActive(shown);
}

template <typename T>
Engine::Handle<T> ItemAcquirePopupView::Spawn(const Engine::Handle<T>& cellTemplate, bool single)
{
    _singleContainer->Owner().SetActive(single);
    auto& scroll = _scrollRoot ? *_scrollRoot : _scrollContent->Owner();
    scroll.SetActive(!single);
    const auto& parent = single ? _singleContainer : _scrollContent;
    auto copy = Engine::SceneObject::Clone(cellTemplate->OwnerHandle(), parent->OwnerHandle());
    copy->SetActive(true);
    _spawnedCells.push_back(copy);
    AddAppearTarget(copy);
    return copy->template GetComponent<T>();
}

void ItemAcquirePopupView::AddAppearTarget(const Engine::Handle<Engine::SceneObject>& object)
{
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
    _appearTargets.clear();
    // The cards stay alive, out of sight, until the cells are cleared.
    _singleContainer->Owner().SetActive(false);
    (_scrollRoot ? *_scrollRoot : _scrollContent->Owner()).SetActive(false);
    if (_stoneSection)
        _stoneSection->SetActive(true);
    if (!_stoneIcon)
        return;
    _stoneIcon->Owner().SetActive(true);
    _stoneIcon->SetData(StageRewardType::ReinforcementStone, stoneAmount);
    AddAppearTarget(_stoneIcon->OwnerHandle());
}

Engine::Task<> ItemAcquirePopupView::PlayAppearAsync()
{
    CancelAppear();
    UiAnimationUtility::KillAll(this);
    auto run = std::make_shared<Engine::CancellationSource>();
    _appearCts = run;
    const auto token = run->Token();
    _isAppearing = true;

    // Ends the run's flag only while no newer run has taken over.
    struct Finish
    {
        ItemAcquirePopupView* View;
        std::weak_ptr<const void> Life;
        std::shared_ptr<Engine::CancellationSource> Run;
        bool Alive() const { return !Life.expired(); }
        ~Finish()
        {
            if (Alive() && View->IsCurrentRun(Run))
                View->_isAppearing = false;
        }
    } finish{this, Lifetime().Watch(), run};

    try
    {
        // The dim comes up while the body bounces in.
        if (_rootCanvasGroup)
            _rootCanvasGroup->SetAlpha(1);
        if (_popupContainer)
            _popupContainer->Owner().Transform().SetLocalScale({0, 0});
        co_await Engine::WhenAll(
            UiAnimationUtility::FadeToAsync(_backgroundCanvasGroup, 0, BackgroundAlpha, _popupAnimationDuration, this),
            UiAnimationUtility::PopupBounceInAsync(_popupContainer, _popupAnimationDuration, this));
        if (!finish.Alive() || token.IsCancellationRequested())
            co_return;
        const auto targets = _appearTargets;
        std::vector<Engine::Task<>> appearances;
        for (std::size_t i = 0; i < targets.size(); ++i)
        {
            if (i > 0)
            {
                co_await Engine::RealDelay(_cellAppearStagger, token);
                if (!finish.Alive())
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
    UiAnimationUtility::KillAll(this);
    if (_rootCanvasGroup)
        _rootCanvasGroup->SetAlpha(1);
    if (_backgroundCanvasGroup)
        _backgroundCanvasGroup->SetAlpha(BackgroundAlpha);
    if (_popupContainer)
        _popupContainer->Owner().Transform().SetLocalScale({1, 1});
    for (const auto& target : _appearTargets)
        if (target)
            target->Owner().Transform().SetLocalScale({1, 1});
    if (_appearCts)
        _appearCts->Cancel();
}

void ItemAcquirePopupView::ClearCells()
{
    CancelAppear();
    UiAnimationUtility::KillAll(this);
    for (const auto& cell : _spawnedCells)
        if (cell)
            cell->Destroy();
    _spawnedCells.clear();
    _appearTargets.clear();
    if (_stoneSection)
        _stoneSection->SetActive(false);
}

} // namespace Quellmark
