/*
 * Holds the list popup's widgets and changes them on the presenter's orders. Row work passes
 * through Rows to a column made over the scroll view, while the tabs are cloned and kept here. The
 * guide text also resizes the list's background, measured from a size and position saved on first
 * use. Most template references are optional, so the methods test them and do without what is
 * absent.
 */
#include "game/ui/kit/probability/GachaProbabilityListPopupView.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/UiLayout.h"
#include "game/ui/kit/ButtonBinding.h"
#include "game/ui/kit/KitElements.h"
#include "game/ui/kit/ScrollDragSkipNotifier.h"
#include "game/ui/kit/probability/GachaProbabilitySlot.h"
#include "game/ui/kit/probability/GachaProbabilityTabView.h"
#include "game/ui/kit/probability/ProbabilityRowColumn.h"

namespace Quellmark {

void GachaProbabilityListPopupView::DescribeReferences(Engine::ReferenceList<GachaProbabilityListPopupView>& list)
{
    list.Optional("titleText", &GachaProbabilityListPopupView::_titleText);
    list.Required("scrollRect", &GachaProbabilityListPopupView::_scrollRect);
    // Required along with the scroll view: CreateSlot uses the prefab without a null test.
    list.Required("slotPrefab", &GachaProbabilityListPopupView::_slotPrefab);
    list.Optional("closeButton", &GachaProbabilityListPopupView::_closeButton);
    list.Optional("guideText", &GachaProbabilityListPopupView::_guideText);
    list.Optional("contentBackground", &GachaProbabilityListPopupView::_contentBackground);
    list.Optional("tabRoot", &GachaProbabilityListPopupView::_tabRoot);
    list.Optional("tabContent", &GachaProbabilityListPopupView::_tabContent);
    list.Optional("tabPrefab", &GachaProbabilityListPopupView::_tabPrefab);
}

ProbabilityRowColumn GachaProbabilityListPopupView::Rows() const
{
    // Made anew at each call from the scroll view, so this view keeps no list of rows itself.
    return ProbabilityRowColumn(_scrollRect);
}

Engine::Handle<Engine::Ui::Button> GachaProbabilityListPopupView::CloseButton() const
{
    return _closeButton;
}

Engine::Handle<Engine::Ui::Button> GachaProbabilityListPopupView::BackgroundCloseButton() const
{
    auto frame = Owner().GetComponent<PopupFrame>();
    return frame ? frame->Background() : Engine::Handle<Engine::Ui::Button>();
}

ScrollDragSkipNotifier* GachaProbabilityListPopupView::ScrollDragNotifier()
{
    return Rows().DragNotifier(_scrollDragNotifier);
}

void GachaProbabilityListPopupView::SetTitle(std::string title)
{
    auto frame = Owner().GetComponent<PopupFrame>();
    // A label named by the template wins over the frame's title.
    SetPlainText(_titleText ? _titleText : (frame ? frame->Title() : Engine::Handle<Engine::Ui::Label>()),
                 std::move(title));
}

void GachaProbabilityListPopupView::SetGuideText(std::string guide)
{
    // Read before the string is moved into the label, since a moved-from string no longer tells
    // whether there was a guide.
    const bool shown = !guide.empty();
    if (_guideText)
    {
        SetPlainText(_guideText, std::move(guide));
        _guideText->Owner().SetActive(shown);
    }
    if (!_contentBackground)
        return;
    // The base is saved once, before the first change. Saved at each call, it would already be
    // reduced, and the background would shrink with every guide set.
    if (!_hasContentBackgroundBase)
    {
        _hasContentBackgroundBase = true;
        _contentBackgroundBaseSize = _contentBackground->SizeDelta();
        _contentBackgroundBasePosition = _contentBackground->AnchoredPosition();
    }
    // The list gives the guide its room from the top.
    const float reserved = shown ? _guideReservedHeight : 0;
    // With the pivot at mid-height, a base height of 1500 at position 0 becomes 1370 at -65: the
    // top comes down by 130 and the bottom stays at -750. Without a guide the reserve is 0, which
    // restores the base.
    _contentBackground->SetSizeDelta({_contentBackgroundBaseSize.X, _contentBackgroundBaseSize.Y - reserved});
    _contentBackground->SetAnchoredPosition(
        {_contentBackgroundBasePosition.X, _contentBackgroundBasePosition.Y - reserved / 2});
}

void GachaProbabilityListPopupView::SetupTabs(const std::vector<std::string>& labels,
                                              Engine::Callback<void(int)> onSelected)
{
    // Removes earlier tabs and hides the tab root, so the early return below leaves no empty tab
    // bar showing.
    ClearTabs();
    if (labels.empty() || !_tabPrefab || !_tabContent)
        return;
    if (_tabRoot)
        _tabRoot->SetActive(true);
    // The prefab stays hidden as a pattern, and only its copies are switched on.
    _tabPrefab->Owner().SetActive(false);
    for (std::size_t i = 0; i < labels.size(); ++i)
    {
        auto object = Engine::SceneObject::Clone(_tabPrefab->OwnerHandle(), _tabContent);
        object->SetActive(true);
        auto tab = object->GetComponent<GachaProbabilityTabView>();
        const int index = static_cast<int>(i);
        // The callback and index are captured by value because the tab calls them long after this
        // loop has ended. Each tab starts unselected; SetSelectedTab marks the chosen one
        // afterwards.
        tab->SetData(labels[i], false, {this, [onSelected, index] {
                                            if (onSelected)
                                                onSelected(index);
                                        }});
        _tabs.push_back(tab);
    }
}

void GachaProbabilityListPopupView::ClearTabs()
{
    for (auto& tab : _tabs)
        if (tab)
            tab->Owner().Destroy();
    _tabs.clear();
    if (_tabRoot)
        _tabRoot->SetActive(false);
}

void GachaProbabilityListPopupView::SetSelectedTab(int index)
{
    // Every tab is set, so the former choice is cleared in the same pass. An index that matches no
    // tab leaves all of them unselected.
    for (std::size_t i = 0; i < _tabs.size(); ++i)
        if (_tabs[i])
            _tabs[i]->SetSelected(static_cast<int>(i) == index);
}

bool GachaProbabilityListPopupView::AreTabsShown() const
{
    // The vector is checked too, as a visible root without tabs does not count.
    return _tabRoot && _tabRoot->IsActiveSelf() && !_tabs.empty();
}

bool GachaProbabilityListPopupView::IsGuideShown() const
{
    return _guideText && _guideText->Owner().IsActiveSelf();
}

Engine::Handle<GachaProbabilitySlot> GachaProbabilityListPopupView::CreateSlot()
{
    auto object = Rows().CloneRow(_slotPrefab->OwnerHandle());
    // The clone may fail, so callers must expect an empty handle.
    return object ? object->GetComponent<GachaProbabilitySlot>() : Engine::Handle<GachaProbabilitySlot>();
}

void GachaProbabilityListPopupView::SetSlotLayoutEnabled(bool enabled)
{
    Rows().SetLayoutEnabled(enabled);
}

bool GachaProbabilityListPopupView::IsSlotLayoutEnabled() const
{
    // Asked of the column each time, so there is no flag here that could fall out of step with it.
    return Rows().IsLayoutEnabled();
}

void GachaProbabilityListPopupView::RebuildSlotLayoutImmediate()
{
    Rows().RebuildNow();
}

void GachaProbabilityListPopupView::ResetScrollToTop()
{
    Rows().ScrollToTop();
}

void GachaProbabilityListPopupView::ClearSlots()
{
    Rows().Clear();
}

} // namespace Quellmark
