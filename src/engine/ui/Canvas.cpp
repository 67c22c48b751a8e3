/*
 * Registers a canvas with the UI system while it is enabled, and finds roots by walking up the
 * parents.
 */
#include "engine/ui/Canvas.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace Engine::Ui {

bool Canvas::IsRoot() const
{
    for (const auto* at = Owner().ParentObject(); at; at = at->ParentObject())
        if (at->GetComponent<Canvas>())
            return false;
    return true;
}

void Canvas::Awake()
{
    if (!Owner().GetComponent<RectTransform>())
        Owner().AddComponent<RectTransform>();
}

void Canvas::OnEnable()
{
    auto& ui = UiSystem::Current();
    // Taken before registering, so the canvas is registered with its new number.
    _opening = ui.NextOpening();
    ui.Register(*this);
}

void Canvas::OnDisable()
{
    // On teardown the UI system may already be gone.
    if (auto* ui = UiSystem::TryCurrent())
        ui->Unregister(*this);
}

} // namespace Engine::Ui
