/*
 * Drives the probability list: data from the opener's source becomes tabs and rows, and the rows
 * then slide in. OnSetData settles the tabs and builds the rows, while OnOpened binds the buttons
 * and starts the slide. A change of tab goes through the same BuildSlots and slide again. The
 * slots vector is shared by the building and the animation, which reaches rows by their index in
 * it.
 */
#include "game/ui/kit/probability/GachaProbabilityListPopupPresenter.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "framework/ui/PresenterTypes.h"
#include "game/ui/kit/ScrollDragSkipNotifier.h"
#include "game/ui/kit/probability/GachaProbabilityListPopupView.h"
#include "game/ui/kit/probability/GachaProbabilitySlot.h"
#include "game/ui/kit/probability/ProbabilityRowColumn.h"

namespace Quellmark {

namespace {

const Tavrik::UiService::PresenterRegistrar<GachaProbabilityListPopupPresenter> registrar;

} // namespace

void GachaProbabilityListPopupPresenter::OnSetData()
{
    auto& view = View();
    // Null when there is no source or it has no tabs; the code below then takes the untabbed path.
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
        // Dropping the tabbed pointer also makes OnTabClicked return at once. The source itself
        // stays in Data.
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
    // Without a source the title and guide are emptied, so that no text from earlier data stays.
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
        // The row gets its index in the items, not in the slots vector; the two differ once a slot
        // could not be made and was skipped.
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
    // The first drag ends the slide, so that the user does not scroll rows that are still on their
    // way in.
    Listen(Engine::Handle<ScrollDragSkipNotifier>(view.ScrollDragNotifier()), &ScrollDragSkipNotifier::DragBegan,
           {this, &GachaProbabilityListPopupPresenter::SkipSlotEntryAnimations});
    view.ResetScrollToTop();
    PlaySlotEntryAnimations();
}

void GachaProbabilityListPopupPresenter::PlaySlotEntryAnimations()
{
    _entry.Play(View().Rows(), _slots.size(), [this](std::size_t index, float delay) {
        // A row's handle may have gone empty by the time it is asked for, so it is tested before
        // use.
        return _slots[index] ? _slots[index]->PlaySlideInFromRightAsync(SlotSlideOffset, delay, SlotSlideInDuration)
                             : ProbabilityRowEntry::NoSlide();
    });
}

void GachaProbabilityListPopupPresenter::SkipSlotEntryAnimations()
{
    _entry.Skip(View().Rows(), _slots.size(), [this](std::size_t index) {
        if (_slots[index])
            _slots[index]->SnapToRest();
    });
}

void GachaProbabilityListPopupPresenter::OnTabClicked(int index)
{
    // A tap on the selected tab changes nothing, so the rows neither rebuild nor slide in again.
    if (!_tabbedDataSource || index == _tabbedDataSource->SelectedTabIndex())
        return;
    _entry.Stop();
    // The source must know the new tab before BuildSlots, because GetProbabilityItems answers for
    // the selected one.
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
    // The source is asked again at the tap, as its answer may have changed since the rows were
    // built.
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
    // The slide stops before the rows that it moves are forgotten and cleared.
    _entry.Stop();
    _slots.clear();
    auto& view = View();
    view.ClearSlots();
    view.ClearTabs();
}

} // namespace Quellmark
