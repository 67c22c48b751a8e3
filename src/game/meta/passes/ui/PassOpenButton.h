#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

namespace Engine::Ui {
class Button;
}

namespace Quellmark {

// Beside a lobby button: a click opens the all-pass popup on its first tab. Its dot is the red-dot
// tree's "Root/Lobby/Pass", over the passes' own leaves.
class PassOpenButton final : public Engine::Component
{
public:
    void Open();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    Engine::Handle<Engine::Ui::Button> _button;
};

} // namespace Quellmark
