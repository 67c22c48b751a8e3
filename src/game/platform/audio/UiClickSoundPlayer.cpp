#include "game/platform/audio/UiClickSoundPlayer.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiSystem.h"
#include "game/platform/audio/AudioIds.h"
#include "game/platform/audio/IAudioService.h"

namespace Quellmark {

void UiClickSoundPlayer::Update()
{
    auto* ui = Engine::Ui::UiSystem::TryCurrent();
    if (!ui || !_audioService)
        return;
    if (auto press = ui->PressPositionThisFrame(); press && ui->WasPressedThisFrame())
    {
        _pressPosition = *press;
        _lastPosition = *press;
        _pressedClickable = IsClickableAt(*press);
        return;
    }
    // A lifted finger has no position any more: the release is where the pointer was last held.
    if (ui->IsPressed())
        if (auto position = ui->PointerPosition())
            _lastPosition = *position;
    if (!ui->WasReleasedThisFrame())
        return;
    // The allowance is in screen pixels, so that it is the same finger's width on every screen.
    const float scale = ui->Frame().Scale();
    const float dx = (_lastPosition.X - _pressPosition.X) * scale;
    const float dy = (_lastPosition.Y - _pressPosition.Y) * scale;
    if (_pressedClickable && dx * dx + dy * dy <= DragThresholdSqr)
        _audioService->PlaySfx(AudioIds::Ui_Click);
    _pressedClickable = false;
}

bool UiClickSoundPlayer::IsClickableAt(Engine::Vector2 position)
{
    Engine::Ui::UiSystem::Current().RaycastAll(position, _raycastResults);
    if (_raycastResults.empty() || !_raycastResults.front().Object.IsAlive())
        return false;
    auto control = _raycastResults.front().Object->GetComponentInParent<Engine::Ui::Selectable>();
    if (!control.IsAlive() || !control->IsActiveAndEnabled() || !control->IsInteractable())
        return false;
    return dynamic_cast<Engine::Ui::Button*>(control.Get()) || dynamic_cast<Engine::Ui::Toggle*>(control.Get());
}

} // namespace Quellmark
