/*
 * Reads the pass tabs out of the template and answers questions about them by index. The first
 * call that needs the tabs goes through PassIds, which pairs each entry with its button and panel,
 * hands the pairs to the tab bar and keeps the result for the view's life. After that one index
 * means the same tab in _passIds, in _panels and on the bar. The Horde countdown stands apart from
 * this and works only if its label exists.
 */
#include "game/meta/passes/ui/AllPassPopupView.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiLayout.h"
#include "game/meta/passes/ui/PassPopupView.h"
#include "game/meta/passes/ui/PassTabEntry.h"
#include "game/ui/kit/ButtonBinding.h"
#include "game/ui/kit/tabs/TabBarView.h"
#include "game/ui/kit/tabs/TabButtonView.h"

#include <algorithm>
#include <type_traits>

namespace Quellmark {

// The required parts are used without a check further down, while the optional ones are tested
// before use or handed out as handles that may be empty.
void AllPassPopupView::DescribeReferences(Engine::ReferenceList<AllPassPopupView>& list)
{
    list.Required("tabBar", &AllPassPopupView::_tabBar);
    list.Required("passTabs", &AllPassPopupView::_passTabs);
    list.Optional("closeButton", &AllPassPopupView::_closeButton);
    list.Optional("hordeCountdownText", &AllPassPopupView::_hordeCountdownText);
    list.Optional("hordeCountdown", &AllPassPopupView::_hordeCountdown);
}

void AllPassPopupView::SetHordeCountdown(const std::string& text)
{
    if (!_hordeCountdownText)
        return;
    // The plate is switched if there is one, else the label's own object. An empty text only hides
    // the part and leaves the old words in the label, which is why HordeCountdownShown looks at
    // the active state first.
    SetPartActive(_hordeCountdown ? _hordeCountdown : _hordeCountdownText->OwnerHandle(), !text.empty());
    if (!text.empty())
        SetPlainText(_hordeCountdownText, text);
}

std::string AllPassPopupView::HordeCountdownShown() const
{
    if (!_hordeCountdownText)
        return {};
    const auto& part = _hordeCountdown ? _hordeCountdown : _hordeCountdownText->OwnerHandle();
    return part->IsActiveSelf() ? _hordeCountdownText->Text() : std::string();
}

// Each entry's tab button and panel are the ones of the tab bar that bear its tab's name; the bar then
// pairs them in the entries' order. A panel that no entry names stays hidden.
const std::vector<std::int32_t>& AllPassPopupView::PassIds()
{
    if (_tabsRead)
        return _passIds;
    _tabsRead = true;
    const auto buttons = _tabBar->Owner().GetComponentsInChildren<TabButtonView>(true);
    const auto panels = _tabBar->Owner().GetComponentsInChildren<PassPopupView>(true);
    // The first view with the name wins. With no match the result is an empty handle of the list's
    // element type; decltype does not evaluate front(), so an empty list is fine.
    auto named = [](const auto& views, const std::string& name) {
        for (const auto& view : views)
            if (view->Owner().Name() == name)
                return view;
        return std::remove_cvref_t<decltype(views.front())>();
    };
    std::vector<Engine::Handle<TabButtonView>> tabButtons;
    std::vector<Engine::Handle<Engine::SceneObject>> tabPanels;
    for (std::size_t i = 0; i < _passTabs->ChildCount(); ++i)
    {
        // A child that is no tab entry takes no index: an entry, a plain child and another entry
        // give tabs 0 and 1.
        const auto entry = _passTabs->Child(i)->GetComponent<PassTabEntry>();
        if (!entry)
            continue;
        auto button = named(buttons, entry->TabName());
        auto panel = named(panels, entry->TabName());
        if (button)
            button->Owner().SetId("passTab" + std::to_string(entry->PassId()));
        // Pushed to all four lists even if the button or panel was not found, so that the indexes
        // stay in step. A tab without a panel is later found unusable by the presenter.
        _passIds.push_back(entry->PassId());
        _panels.push_back(panel);
        tabButtons.push_back(std::move(button));
        tabPanels.push_back(panel ? panel->OwnerHandle() : Engine::Handle<Engine::SceneObject>());
    }
    for (const auto& panel : panels)
        if (std::ranges::find(_panels, panel) == _panels.end())
            panel->Owner().SetActive(false);
    _tabBar->SetTabs(std::move(tabButtons), std::move(tabPanels));
    return _passIds;
}

const std::vector<Engine::Handle<PassPopupView>>& AllPassPopupView::Panels()
{
    // Called for its effect: it fills _panels on first use.
    PassIds();
    return _panels;
}

std::size_t AllPassPopupView::TabCount()
{
    return PassIds().size();
}

std::int32_t AllPassPopupView::TabPassId(std::size_t index)
{
    // An index past the end gives 0, which the popup's data treats as no particular pass.
    return index < TabCount() ? PassIds()[index] : 0;
}

Engine::Handle<PassPopupView> AllPassPopupView::TabPanel(std::size_t index)
{
    return index < TabCount() ? Panels()[index] : Engine::Handle<PassPopupView>();
}

void AllPassPopupView::SetTabHidden(std::size_t index, bool hidden)
{
    _tabBar->SetHidden(static_cast<int>(index), hidden);
    // Only hiding touches the panel. Unhiding a tab leaves its panel as it was, for ShowOnly to
    // bring up.
    if (auto panel = TabPanel(index); panel && hidden)
        panel->Owner().SetActive(false);
}

void AllPassPopupView::SetTabLabel(std::size_t index, const std::string& text)
{
    if (auto button = _tabBar->ButtonAt(static_cast<int>(index)))
        button->SetLabel(text);
}

void AllPassPopupView::ShowOnly(std::size_t index)
{
    _tabBar->Select(static_cast<int>(index));
    RebuildTabLayout(index);
}

// The panel shown is laid out at once, its texts first, so that it shows in its places from the first
// frame after a switch.
void AllPassPopupView::RebuildTabLayout(std::size_t index)
{
    auto panel = TabPanel(index);
    if (!panel)
        return;
    for (const auto& label : panel->Owner().GetComponentsInChildren<Engine::Ui::Label>(true))
        (void)label->Layout();
    if (auto rect = panel->Owner().GetComponent<Engine::Ui::RectTransform>())
        Engine::Ui::UiLayout::Rebuild(*rect);
}

} // namespace Quellmark
