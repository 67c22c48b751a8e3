/*
 * Keeps a row of tab buttons and a list of panels in step by index, and turns button taps into
 * events. Tabs come from the template's children in Awake or from SetTabs, and both ways end in
 * Listen, which gives each button a callback carrying its index. A tap never changes the selection
 * here: it raises TabClicked or LockedTabClicked, and the owner answers by calling Select. Select
 * switches the panels and then has ApplySelection pass the state to the buttons.
 */
#include "game/ui/kit/tabs/TabBarView.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "framework/services/MainInstaller.h"
#include "game/contracts/IToastService.h"
#include "game/platform/localization/ILocalizationService.h"
#include "game/ui/kit/tabs/TabButtonView.h"

namespace Quellmark {

namespace {
const Engine::TemplateClassRegistrar<TabBarView> registrar{"TabBarView"};
} // namespace

void TabBarView::DescribeReferences(Engine::ReferenceList<TabBarView>& list)
{
    list.Optional("buttons", &TabBarView::_buttonsRoot);
    list.Optional("panels", &TabBarView::_panelsRoot);
}

void TabBarView::Awake()
{
    std::vector<Engine::Handle<TabButtonView>> buttons;
    // Children without a TabButtonView are passed over and take no index: with a button, a spacer
    // and a button, the second button is tab 1. Panels are taken child by child without such a
    // filter, so panel 1 belongs to it.
    if (_buttonsRoot)
        for (std::size_t i = 0; i < _buttonsRoot->ChildCount(); ++i)
            if (auto button = _buttonsRoot->Child(i)->GetComponent<TabButtonView>())
                buttons.push_back(button);
    std::vector<Engine::Handle<Engine::SceneObject>> panels;
    if (_panelsRoot)
        for (std::size_t i = 0; i < _panelsRoot->ChildCount(); ++i)
            panels.push_back(_panelsRoot->Child(i));
    // With nothing found in the template, SetTabs is not called, so tabs that a screen handed over
    // earlier stay in place.
    if (!buttons.empty() || !panels.empty())
        SetTabs(std::move(buttons), std::move(panels));
}

void TabBarView::OnDestroy()
{
    StopListening();
}

void TabBarView::SetTabs(std::vector<Engine::Handle<TabButtonView>> buttons,
                         std::vector<Engine::Handle<Engine::SceneObject>> panels)
{
    // Must come before the lists are replaced, because listeners are matched to the old buttons by
    // position. The selection is not applied to the new tabs here; that takes a call to Select.
    StopListening();
    _buttons = std::move(buttons);
    _panels = std::move(panels);
    Listen();
}

Engine::Handle<TabButtonView> TabBarView::ButtonAt(int index) const
{
    return index >= 0 && index < TabCount() ? _buttons[static_cast<std::size_t>(index)]
                                            : Engine::Handle<TabButtonView>{};
}

void TabBarView::Listen()
{
    for (int i = 0; i < TabCount(); ++i)
    {
        // An empty button handle gets a callback too, so that _listeners[i] keeps belonging to
        // _buttons[i]. The callback is stored because StopListening needs the same one to remove
        // it.
        _listeners.emplace_back(this, [this, i] { OnButtonClicked(i); });
        if (const auto& button = _buttons[static_cast<std::size_t>(i)])
            button->Button()->AddListener(_listeners.back());
    }
}

void TabBarView::StopListening()
{
    for (std::size_t i = 0; i < _listeners.size() && i < _buttons.size(); ++i)
        if (_buttons[i] && _buttons[i]->Button())
            _buttons[i]->Button()->RemoveListener(_listeners[i]);
    _listeners.clear();
}

void TabBarView::OnButtonClicked(int index)
{
    const auto button = ButtonAt(index);
    // A locked tab does not reach TabClicked, so the owner's handler for it need not check the
    // lock.
    if (!button || !button->IsLocked())
    {
        TabClicked.InvokeLoggingFailures("TabBar", index);
        return;
    }
    const std::string key =
        button->LockedToastKey().empty() ? std::string(DefaultLockedToastKey) : button->LockedToastKey();
    auto toast = Tavrik::Services::MainInstaller::ResolveOrNull<Contracts::IToastService>();
    auto localization = Tavrik::Services::MainInstaller::ResolveOrNull<ILocalizationService>();
    // The toast needs both services and is left out when either is absent; LockedTabClicked is
    // raised regardless.
    if (toast && localization)
        toast->Show(localization->Get(key), LockedToastSeconds);
    LockedTabClicked.InvokeLoggingFailures("TabBar", index);
}

void TabBarView::Select(int index)
{
    _selectedIndex = index;
    // Panels already in the wanted state are not touched, so selecting the same tab again does not
    // switch its panel off and on. An index such as -1 matches no panel and hides them all.
    for (std::size_t i = 0; i < _panels.size(); ++i)
        if (_panels[i] && _panels[i]->IsActiveSelf() != (static_cast<int>(i) == index))
            _panels[i]->SetActive(static_cast<int>(i) == index);
    ApplySelection();
}

void TabBarView::SetBackgroundSprites(std::shared_ptr<Engine::Sprite> selected, std::shared_ptr<Engine::Sprite> normal)
{
    _selectedTabSprite = std::move(selected);
    _unselectedTabSprite = std::move(normal);
    _ownSprites = true;
    // Before the first Select the index is -1 and the buttons keep the look they have; the sprites
    // are then applied with the first selection.
    if (_selectedIndex >= 0)
        ApplySelection();
}

void TabBarView::ApplySelection()
{
    for (int i = 0; i < TabCount(); ++i)
        if (const auto& button = _buttons[static_cast<std::size_t>(i)])
        {
            // Every button is told its state on each call, which is cheap to repeat: a button
            // animates only when its own selection changes.
            if (_ownSprites)
                button->SetSelected(i == _selectedIndex, _selectedTabSprite, _unselectedTabSprite);
            else
                button->SetSelected(i == _selectedIndex);
        }
}

void TabBarView::SetLocked(int index, bool locked, std::string toastKey)
{
    // An index outside the bar is ignored. Locking the selected tab leaves it selected and its
    // panel open.
    if (const auto button = ButtonAt(index))
        button->SetLocked(locked, std::move(toastKey));
}

void TabBarView::SetHidden(int index, bool hidden)
{
    if (const auto button = ButtonAt(index))
        button->SetHidden(hidden);
}

void TabBarView::SetRedDotPath(int index, std::string path)
{
    if (const auto button = ButtonAt(index))
        button->SetRedDotPath(std::move(path));
}

} // namespace Quellmark
