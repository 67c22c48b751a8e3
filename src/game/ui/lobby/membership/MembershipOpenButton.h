#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

namespace Engine::Ui {
class Button;
}

namespace Quellmark::Ui {

// Beside a button: while it exists, a click opens the membership popup.
class MembershipOpenButton final : public Engine::Component
{
protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void OnClick();

    Engine::Handle<Engine::Ui::Button> _button;
};

} // namespace Quellmark::Ui
