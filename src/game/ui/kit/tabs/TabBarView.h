#pragma once

#include "engine/assets/TemplateClasses.h"
#include "engine/core/Callback.h"
#include "engine/scene/Handle.h"
#include "game/platform/localization/LocalizationKeys.h"

#include <memory>
#include <string>
#include <vector>

namespace Engine {
struct Sprite;
}

namespace Quellmark {

class TabButtonView;

// A bar of tab buttons over their panels, across the foot of a screen or as a row of sub-tabs:
// `Select(i)` shows panel i alone and marks button i selected (an index outside the bar shows none).
// A tap on a tab raises `TabClicked` with its index and leaves the choice to the presenter, which may
// refuse it (a tutorial step) or bind the tab's content first; a tap on a locked tab shows the lock's
// toast instead and raises `LockedTabClicked`. The template names the `buttons` and `panels` whose
// children pair up in order, or the screen hands its own with `SetTabs`.
//
//     <Rect view="TabBarView">
//       <Row id="buttons"> <Include template="kit/TabButton"/> ... </Row>
//       <Rect id="panels"> <Rect name="Shop"/> ... </Rect>
//     </Rect>
class TabBarView final : public Engine::TemplateBound<TabBarView>
{
public:
    static constexpr std::string_view DefaultLockedToastKey = LocalizationKeys::UiCommonTabLocked;
    // As long as every refusal's toast.
    static constexpr float LockedToastSeconds = 1.0f;

    static void DescribeReferences(Engine::ReferenceList<TabBarView>& list);

    void SetTabs(std::vector<Engine::Handle<TabButtonView>> buttons,
                 std::vector<Engine::Handle<Engine::SceneObject>> panels);
    int TabCount() const { return static_cast<int>(_buttons.size()); }
    int SelectedIndex() const { return _selectedIndex; }
    Engine::Handle<TabButtonView> ButtonAt(int index) const;

    void Select(int index);
    // Background sprites that the screen loads itself, applied to every button from now on; none keeps
    // each button's own.
    void SetBackgroundSprites(std::shared_ptr<Engine::Sprite> selected, std::shared_ptr<Engine::Sprite> normal);
    void SetLocked(int index, bool locked, std::string toastKey = {});
    void SetHidden(int index, bool hidden);
    void SetRedDotPath(int index, std::string path);

    Engine::CallbackList<void(int)> TabClicked;
    Engine::CallbackList<void(int)> LockedTabClicked;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void Listen();
    void StopListening();
    void OnButtonClicked(int index);
    void ApplySelection();

    Engine::Handle<Engine::SceneObject> _buttonsRoot;
    Engine::Handle<Engine::SceneObject> _panelsRoot;
    std::vector<Engine::Handle<TabButtonView>> _buttons;
    std::vector<Engine::Handle<Engine::SceneObject>> _panels;
    std::vector<Engine::Callback<void()>> _listeners;
    std::shared_ptr<Engine::Sprite> _selectedTabSprite;
    std::shared_ptr<Engine::Sprite> _unselectedTabSprite;
    bool _ownSprites = false;
    int _selectedIndex = -1;
};

} // namespace Quellmark
