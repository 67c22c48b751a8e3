#pragma once

#include "engine/scene/Component.h"

namespace Engine {
class SceneObject;
} // namespace Engine

namespace Engine::Ui {

// Acts on everything under its object at once: `Alpha` multiplies the alpha of every graphic,
// `Interactable` off makes every control below ignore the player, and `BlocksInput` off lets touches
// pass through every graphic below to what lies under them. Groups inside groups combine.
class CanvasGroup final : public Component
{
public:
    CanvasGroup() = default;
    CanvasGroup(const CanvasGroup&) = default;

    float Alpha() const { return _alpha; }
    void SetAlpha(float alpha) { _alpha = alpha; }
    bool Interactable() const { return _interactable; }
    void SetInteractable(bool interactable) { _interactable = interactable; }
    bool BlocksInput() const { return _blocksInput; }
    void SetBlocksInput(bool blocks) { _blocksInput = blocks; }

private:
    float _alpha = 1.0f;
    bool _interactable = true;
    bool _blocksInput = true;
};

// What the groups above an object (and on it) say together.
struct GroupState
{
    float Alpha = 1.0f;
    bool Interactable = true;
    bool BlocksInput = true;
};
GroupState GroupStateOf(const SceneObject& object);

} // namespace Engine::Ui
