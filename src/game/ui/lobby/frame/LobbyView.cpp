#include "game/ui/lobby/frame/LobbyView.h"

#include "engine/scene/SceneObject.h"
#include "game/ui/kit/RedDotView.h"
#include "game/ui/lobby/frame/LobbyTabButtonView.h"

namespace Quellmark::Ui {

void LobbyView::DescribeReferences(Engine::ReferenceList<LobbyView>& list)
{
    list.Required("shopTabButton", &LobbyView::_shopTabButton);
    list.Required("unitTabButton", &LobbyView::_unitTabButton);
    list.Required("mainTabButton", &LobbyView::_mainTabButton);
    list.Required("skillTabButton", &LobbyView::_skillTabButton);
    list.Required("relicTabButton", &LobbyView::_relicTabButton);
    list.Required("shopTabContent", &LobbyView::_shopTabContent);
    list.Required("unitTabContent", &LobbyView::_unitTabContent);
    list.Required("mainTabContent", &LobbyView::_mainTabContent);
    list.Required("skillTabContent", &LobbyView::_skillTabContent);
    list.Required("relicTabContent", &LobbyView::_relicTabContent);
    list.Optional("emptyTabNote", &LobbyView::_emptyTabNote);
}

void LobbyView::Awake()
{
    // A tab's badge calls the player to what waits inside it; a tab with nothing inside yet keeps its
    // badge dark, so that it never points at something that cannot be opened.
    auto buttons = TabButtonViews();
    auto contents = TabContentRoots();
    for (int i = 0; i < Contracts::LobbyTabCount; ++i)
        if (buttons[i] && contents[i] && contents[i]->ChildCount() == 0)
            if (auto badge = buttons[i]->Owner().GetComponentInChildren<RedDotView>(true))
                badge->SetNodePath({});
}

LobbyView::TabButtons LobbyView::TabButtonViews() const
{
    return {_shopTabButton, _unitTabButton, _mainTabButton, _skillTabButton, _relicTabButton};
}

LobbyView::TabContents LobbyView::TabContentRoots() const
{
    return {_shopTabContent, _unitTabContent, _mainTabContent, _skillTabContent, _relicTabContent};
}

void LobbyView::ShowTab(int tabIndex)
{
    _activeTabIndex = tabIndex;
    auto contents = TabContentRoots();
    for (int i = 0; i < Contracts::LobbyTabCount; ++i)
        if (contents[i])
            contents[i]->SetActive(i == tabIndex);
    // A tab with nothing inside yet says so, rather than showing the bare background.
    if (_emptyTabNote)
    {
        const bool empty = tabIndex >= 0 && tabIndex < Contracts::LobbyTabCount && contents[tabIndex] &&
                           contents[tabIndex]->ChildCount() == 0;
        if (_emptyTabNote->IsActiveSelf() != empty)
            _emptyTabNote->SetActive(empty);
    }
    ApplyTabButtonSprites(tabIndex);
}

void LobbyView::SetTabSprites(std::shared_ptr<Engine::Sprite> selected, std::shared_ptr<Engine::Sprite> unselected)
{
    _selectedTabSprite = std::move(selected);
    _unselectedTabSprite = std::move(unselected);
    if (_activeTabIndex >= 0)
        ApplyTabButtonSprites(_activeTabIndex);
}

void LobbyView::ApplyTabButtonSprites(int tabIndex)
{
    auto buttons = TabButtonViews();
    for (int i = 0; i < Contracts::LobbyTabCount; ++i)
        if (buttons[i])
            buttons[i]->SetSelected(i == tabIndex, _selectedTabSprite, _unselectedTabSprite);
}

} // namespace Quellmark::Ui
