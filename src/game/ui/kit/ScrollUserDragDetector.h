#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

namespace Engine::Ui {
class ScrollView;
}

namespace Quellmark {

// Sits on a scroll view and remembers whether the player has dragged it since the last reset, so that
// an automatic scroll can give way to a player who has already taken the list in hand.
class ScrollUserDragDetector final : public Engine::Component
{
public:
    ScrollUserDragDetector() = default;
    ScrollUserDragDetector(const ScrollUserDragDetector& other);

    bool HasUserDragged() const { return _userDragged; }
    void SetHasUserDragged(bool dragged) { _userDragged = dragged; }
    void ResetInteraction() { _userDragged = false; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnDragBegan();

    Engine::Handle<Engine::Ui::ScrollView> _scrollView;
    bool _userDragged = false;
    bool _listening = false;
};

} // namespace Quellmark
