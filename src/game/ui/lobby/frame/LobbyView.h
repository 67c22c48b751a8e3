#pragma once

#include "engine/assets/TemplateClasses.h"
#include "engine/scene/Handle.h"
#include "game/contracts/lobby/LobbyTab.h"

#include <array>
#include <memory>

namespace Engine {
struct Sprite;
}

namespace Quellmark::Ui {

class LobbyTabButtonView;

// The lobby's tab bar and the content root of each tab: it shows one tab's content and marks its
// button selected.
class LobbyView final : public Engine::TemplateBound<LobbyView>
{
public:
    using TabButtons = std::array<Engine::Handle<LobbyTabButtonView>, Contracts::LobbyTabCount>;
    using TabContents = std::array<Engine::Handle<Engine::SceneObject>, Contracts::LobbyTabCount>;

    static void DescribeReferences(Engine::ReferenceList<LobbyView>& list);

    TabButtons TabButtonViews() const;
    TabContents TabContentRoots() const;
    int ActiveTabIndex() const { return _activeTabIndex; }

    void ShowTab(int tabIndex);
    // Keeps both sprites and applies them again when a tab is shown.
    void SetTabSprites(std::shared_ptr<Engine::Sprite> selected, std::shared_ptr<Engine::Sprite> unselected);

protected:
    void Awake() override;

private:
    void ApplyTabButtonSprites(int tabIndex);

    Engine::Handle<LobbyTabButtonView> _shopTabButton, _unitTabButton, _mainTabButton, _skillTabButton, _relicTabButton;
    Engine::Handle<Engine::SceneObject> _shopTabContent, _unitTabContent, _mainTabContent, _skillTabContent,
        _relicTabContent;
    Engine::Handle<Engine::SceneObject> _emptyTabNote;
    std::shared_ptr<Engine::Sprite> _selectedTabSprite;
    std::shared_ptr<Engine::Sprite> _unselectedTabSprite;
    int _activeTabIndex = -1;
};

} // namespace Quellmark::Ui
