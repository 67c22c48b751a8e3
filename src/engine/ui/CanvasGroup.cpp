#include "engine/ui/CanvasGroup.h"

#include "engine/scene/SceneObject.h"

namespace Engine::Ui {

GroupState GroupStateOf(const SceneObject& object)
{
    GroupState state;
    for (const SceneObject* at = &object; at; at = at->ParentObject())
    {
        for (const auto& group : at->GetComponents<CanvasGroup>())
        {
            if (!group->IsEnabled())
                continue;
            state.Alpha *= group->Alpha();
            state.Interactable = state.Interactable && group->Interactable();
            state.BlocksInput = state.BlocksInput && group->BlocksInput();
        }
    }
    return state;
}

} // namespace Engine::Ui
