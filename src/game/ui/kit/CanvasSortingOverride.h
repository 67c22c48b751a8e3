#pragma once

#include "engine/scene/Handle.h"

namespace Engine {
class SceneObject;
}
namespace Engine::Ui {
class Canvas;
}

namespace Quellmark {

// Lifts a popup's own canvas above the rest while it is open, and puts the old order back after.
class CanvasSortingOverride final
{
public:
    // Nothing for an order of 0 or less, or a root without a canvas of its own.
    void Apply(const Engine::Handle<Engine::SceneObject>& root, int sortingOrder);
    void Restore();

private:
    Engine::Handle<Engine::Ui::Canvas> _canvas;
    int _defaultOrder = 0;
    bool _applied = false;
};

} // namespace Quellmark
