/*
 * Binds the button's click in Awake and unbinds the same callback in OnDestroy, so disabling the
 * component does not remove the binding.
 */
#include "game/ui/kit/OpenButton.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "game/ui/kit/ButtonBinding.h"

namespace Quellmark {

void OpenButton::Awake()
{
    _button = Owner().GetComponent<Engine::Ui::Button>();
    ButtonBinding::Bind(_button, {this, &OpenButton::OnClick});
}

void OpenButton::OnDestroy()
{
    ButtonBinding::Unbind(_button, {this, &OpenButton::OnClick});
}

void OpenButton::OnClick()
{
    Open();
}

} // namespace Quellmark
