#pragma once

#include "engine/assets/TemplateClasses.h"
#include "engine/scene/Handle.h"
#include "framework/services/TypeKey.h"
#include "game/contracts/lobby/LobbyTab.h"
#include "game/ui/lobby/frame/LobbyTabButtonView.h"

#include <array>
#include <memory>

namespace Engine {
struct Sprite;
}

namespace Quellmark {
class TabBarView;
}

namespace Quellmark::Ui {

// The lobby's tab bar and the content root of each tab: the kit's tab bar over the five buttons and
// contents shows one tab's content and marks its button selected.
class LobbyView final : public Engine::TemplateBound<LobbyView>
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<LobbyView> Declared{"Quellmark.Ui", "LobbyView"};
    using TabButtons = std::array<Engine::Handle<LobbyTabButtonView>, Contracts::LobbyTabCount>;
    using TabContents = std::array<Engine::Handle<Engine::SceneObject>, Contracts::LobbyTabCount>;

    static void DescribeReferences(Engine::ReferenceList<LobbyView>& list);

    TabButtons TabButtonViews() const;
    TabContents TabContentRoots() const;
    int ActiveTabIndex() const { return _activeTabIndex; }
    // Raises the tab buttons' taps by index.
    TabBarView& TabBar() const;

    void ShowTab(int tabIndex);
    // Keeps both sprites and applies them to the buttons from now on, also to the shown tab's.
    void SetTabSprites(std::shared_ptr<Engine::Sprite> selected, std::shared_ptr<Engine::Sprite> unselected);

protected:
    void Awake() override;

private:
    Engine::Handle<LobbyTabButtonView> _shopTabButton, _unitTabButton, _mainTabButton, _skillTabButton, _relicTabButton;
    Engine::Handle<Engine::SceneObject> _shopTabContent, _unitTabContent, _mainTabContent, _skillTabContent,
        _relicTabContent;
    Engine::Handle<Engine::SceneObject> _emptyTabNote;
    Engine::Handle<Engine::SceneObject> _tabBarRoot;
    Engine::Handle<TabBarView> _tabBar;
    int _activeTabIndex = -1;
};

} // namespace Quellmark::Ui
