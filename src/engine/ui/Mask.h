#pragma once

#include "engine/scene/Component.h"

namespace Engine::Ui {

// Clips everything under its object to the object's rectangle (its axis-aligned bounds when it is
// turned), for drawing and for touches alike. The object's own graphic is drawn unless
// `ShowGraphic` is off; masks inside masks clip to what both let through.
class Mask final : public Component
{
public:
    Mask() = default;
    Mask(const Mask&) = default;

    bool ShowGraphic() const { return _showGraphic; }
    void SetShowGraphic(bool show) { _showGraphic = show; }

private:
    bool _showGraphic = true;
};

} // namespace Engine::Ui
