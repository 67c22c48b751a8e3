/*
 * Combines the canvas groups from an object up to its topmost parent into one state.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/scene/SceneObject.h"

namespace Engine::Ui {

GroupState GroupStateOf(const SceneObject& object)
{
    GroupState state;
    for (const SceneObject* at = &object; at; at = at->ParentObject())
    {
        // Through the components in place: buttons ask this whenever they redraw.
        for (std::size_t i = 0; i < at->ComponentCount(); ++i)
        {
            auto& component = at->ComponentInPlace(i);
            auto* group = component.IsAlive() ? dynamic_cast<CanvasGroup*>(&component) : nullptr;
            // A disabled group has no say, though the walk goes on past it.
            if (!group || !group->IsEnabled())
                continue;
            // Alphas multiply, so 0.5 inside 0.5 gives 0.25, while one group switching a flag off
            // settles it for everything below.
            state.Alpha *= group->Alpha();
            state.Interactable = state.Interactable && group->Interactable();
            state.BlocksInput = state.BlocksInput && group->BlocksInput();
        }
    }
    return state;
}

} // namespace Engine::Ui
