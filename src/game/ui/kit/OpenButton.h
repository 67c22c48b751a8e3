#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

namespace Engine::Ui {
class Button;
}

namespace Quellmark {

// Beside a button: while it exists, a click calls Open, which opens the screen that the button is for.
class OpenButton : public Engine::Component
{
public:
    virtual void Open() = 0;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void OnClick();

    Engine::Handle<Engine::Ui::Button> _button;
};

} // namespace Quellmark
