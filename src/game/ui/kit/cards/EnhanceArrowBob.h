#pragma once

#include "engine/animation/Tween.h"
#include "engine/scene/Handle.h"

#include <optional>

namespace Engine::Ui {
class RectTransform;
}

namespace Quellmark {

// The arrow on a card that bobs while an upgrade is affordable: shown, it bobs 8 units up and down
// every 0.6 s; hidden, it stops and rests where the template put it.
class EnhanceArrowBob final
{
public:
    static constexpr float OffsetY = 8.0f;
    static constexpr float Duration = 0.6f;

    void Show(const Engine::Handle<Engine::Ui::RectTransform>& arrow, bool shown);
    // Stops the bob and puts the arrow back at rest, leaving it shown or hidden.
    void Stop(const Engine::Handle<Engine::Ui::RectTransform>& arrow);
    bool IsBobbing() const;

private:
    std::optional<Engine::Tween> _bob;
    float _restY = 0;
    bool _restTaken = false;
};

} // namespace Quellmark
