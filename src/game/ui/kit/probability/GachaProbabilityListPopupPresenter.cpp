#include "game/ui/kit/probability/GachaProbabilityListPopupPresenter.h"

#include "engine/async/Combinators.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "framework/ui/PresenterTypes.h"
#include "game/ui/kit/ScrollDragSkipNotifier.h"
#include "game/ui/kit/probability/GachaProbabilityListPopupView.h"
#include "game/ui/kit/probability/GachaProbabilitySlot.h"

namespace Quellmark {

namespace {

const Tavrik::UiService::PresenterRegistrar<GachaProbabilityListPopupPresenter> registrar;

} // namespace

void GachaProbabilityListPopupPresenter::OnSetData()
{
    auto& view = View();
    _tabbedDataSource = std::dynamic_pointer_cast<IGachaProbabilityTabbedDataSource>(Data().DataSource);
    const auto labels = _tabbedDataSource ? _tabbedDataSource->GetTabLabels() : std::vector<std::string>{};
    // One tab is no choice: the list shows as an untabbed one.
    if (labels.size() > 1)
    {
        view.SetupTabs(labels, {this, &GachaProbabilityListPopupPresenter::OnTabClicked});
        view.SetSelectedTab(_tabbedDataSource->SelectedTabIndex());
    }
    else
    {
        _tabbedDataSource.reset();
        view.ClearTabs();
    }
    BuildSlots();
}

void GachaProbabilityListPopupPresenter::BuildSlots()
{
    auto& view = View();
    view.SetSlotLayoutEnabled(true);
    view.ClearSlots();
    _slots.clear();
    const auto source = Data().DataSource;
    if (!source)
    {
        view.SetTitle({});
        view.SetGuideText({});
        return;
    }
    view.SetTitle(source->GetListTitle());
    view.SetGuideText(source->GetGuideText());
    const auto* items = source->GetProbabilityItems();
    if (!items)
        return;
    const bool tappable = source->ShouldShowDetail();
    for (std::size_t i = 0; i < items->size(); ++i)
    {
        auto slot = view.CreateSlot();
        if (!slot)
            continue;
        slot->Setup((*items)[i],
                    tappable ? Engine::Callback<void(int)>{this, &GachaProbabilityListPopupPresenter::OnSlotClicked}
                             : Engine::Callback<void(int)>{},
                    static_cast<int>(i));
        _slots.push_back(slot);
    }
}

void GachaProbabilityListPopupPresenter::OnOpened()
{
    auto& view = View();
    Bind(view.CloseButton(), {this, &GachaProbabilityListPopupPresenter::OnCloseClicked});
    Bind(view.BackgroundCloseButton(), {this, &GachaProbabilityListPopupPresenter::OnCloseClicked});
    if (auto* notifier = view.ScrollDragNotifier())
        notifier->DragBegan().Add({this, &GachaProbabilityListPopupPresenter::SkipSlotEntryAnimations});
    view.ResetScrollToTop();
    PlaySlotEntryAnimations();
}

void GachaProbabilityListPopupPresenter::PlaySlotEntryAnimations()
{
    auto& view = View();
    if (_slots.empty())
        return;
    // Every row takes its place first; the layout then holds still while they slide.
    view.RebuildSlotLayoutImmediate();
    view.SetSlotLayoutEnabled(false);
    _isEntryAnimating = true;
    (void)RunEntryAnimationAsync(++_entryAnimationGeneration);
}

Engine::Task<> GachaProbabilityListPopupPresenter::RunEntryAnimationAsync(std::uint32_t generation)
{
    std::vector<Engine::Task<>> slides;
    for (std::size_t i = 0; i < _slots.size(); ++i)
        if (_slots[i])
            slides.push_back(_slots[i]->PlaySlideInFromRightAsync(
                SlotSlideOffset, static_cast<float>(i) * SlotSlideInStagger, SlotSlideInDuration));
    co_await Engine::WhenAll(slides);
    // A later run (a tab change) owns the layout now.
    if (generation != _entryAnimationGeneration || !_isEntryAnimating)
        co_return;
    _isEntryAnimating = false;
    View().SetSlotLayoutEnabled(true);
}

void GachaProbabilityListPopupPresenter::SkipSlotEntryAnimations()
{
    if (!_isEntryAnimating)
        return;
    _isEntryAnimating = false;
    for (auto& slot : _slots)
        if (slot)
            slot->SnapToRest();
    View().SetSlotLayoutEnabled(true);
    View().RebuildSlotLayoutImmediate();
}

void GachaProbabilityListPopupPresenter::OnTabClicked(int index)
{
    if (!_tabbedDataSource || index == _tabbedDataSource->SelectedTabIndex())
        return;
    _isEntryAnimating = false;
    _tabbedDataSource->SetSelectedTabIndex(index);
    auto& view = View();
    view.SetSelectedTab(index);
    BuildSlots();
    view.ResetScrollToTop();
    PlaySlotEntryAnimations();
}

void GachaProbabilityListPopupPresenter::OnSlotClicked(int index)
{
    const auto source = Data().DataSource;
    if (source && source->ShouldShowDetail())
        source->OnClickItem(index);
}

void GachaProbabilityListPopupPresenter::OnCloseClicked()
{
    Close();
}

void GachaProbabilityListPopupPresenter::OnClosed()
{
    _tabbedDataSource.reset();
    _isEntryAnimating = false;
    _slots.clear();
    auto& view = View();
    if (auto* notifier = view.ScrollDragNotifier())
        notifier->DragBegan().Remove({this, &GachaProbabilityListPopupPresenter::SkipSlotEntryAnimations});
    view.ClearSlots();
    view.ClearTabs();
}

} // namespace Quellmark
