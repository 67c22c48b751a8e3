#pragma once

#include "engine/ui/Graphic.h"

namespace Tavrik::UiService {

// A graphic that draws nothing: it catches taps over its rectangle, for invisible hit areas.
class NonDrawingView final : public Engine::Ui::Graphic
{
public:
    NonDrawingView() = default;
    NonDrawingView(const NonDrawingView&) = default;

    void Draw(Engine::Ui::UiDrawContext& context) override;
};

} // namespace Tavrik::UiService
