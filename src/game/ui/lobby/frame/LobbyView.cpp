#include "game/ui/lobby/frame/LobbyView.h"

#include "engine/scene/SceneObject.h"
#include "game/ui/kit/RedDotView.h"
#include "game/ui/kit/tabs/TabBarView.h"
#include "game/ui/kit/tabs/TabButtonView.h"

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
    list.Required("tabBar", &LobbyView::_tabBarRoot);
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
    _tabBar = _tabBarRoot->AddComponent<TabBarView>();
    _tabBar->SetTabs({buttons.begin(), buttons.end()}, {contents.begin(), contents.end()});
    // The lobby loads the backgrounds itself; until they arrive the buttons have none.
    _tabBar->SetBackgroundSprites(nullptr, nullptr);
}

TabBarView& LobbyView::TabBar() const
{
    return *_tabBar;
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
    _tabBar->Select(tabIndex);
    // A tab with nothing inside yet says so, rather than showing the bare background.
    if (_emptyTabNote)
    {
        auto contents = TabContentRoots();
        const bool empty = tabIndex >= 0 && tabIndex < Contracts::LobbyTabCount && contents[tabIndex] &&
                           contents[tabIndex]->ChildCount() == 0;
        if (_emptyTabNote->IsActiveSelf() != empty)
            _emptyTabNote->SetActive(empty);
    }
}

void LobbyView::SetTabSprites(std::shared_ptr<Engine::Sprite> selected, std::shared_ptr<Engine::Sprite> unselected)
{
    _tabBar->SetBackgroundSprites(std::move(selected), std::move(unselected));
}

} // namespace Quellmark::Ui
