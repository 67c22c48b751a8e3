#pragma once

#include "engine/core/Vector2.h"
#include "engine/scene/Component.h"
#include "engine/ui/UiSystem.h"
#include "game/contracts/GameForward.h"

#include <vector>

namespace Quellmark {

// Plays the click sound when a press that began on an enabled button or toggle ends within a short
// distance of where it began, wherever the control has gone meanwhile.
class UiClickSoundPlayer final : public Engine::Component
{
public:
    // Screen pixels.
    static constexpr float DragThreshold = 12.0f;
    static constexpr float DragThresholdSqr = DragThreshold * DragThreshold;

    void Initialize(IAudioService* audioService) { _audioService = audioService; }

protected:
    void Update() override;

private:
    bool IsClickableAt(Engine::Vector2 position);

    IAudioService* _audioService = nullptr;
    bool _pressedClickable = false;
    // Kept from press to press, so that a press allocates nothing after the first.
    std::vector<Engine::Ui::UiHit> _raycastResults;
    Engine::Vector2 _pressPosition;
    Engine::Vector2 _lastPosition;
};

} // namespace Quellmark
