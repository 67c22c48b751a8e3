/*
 * Rebuilds one to three lists on the spot, each followed by its parent.
 */
#include "game/modes/ark/ui/lobby/ArkListLayoutRebuilder.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiLayout.h"

namespace Quellmark::Ui {

void ArkListLayoutRebuilder::Rebuild(const Section& section)
{
    if (!section || !section->Owner().IsActiveInHierarchy())
        return;
    // The list comes first, because its parent is laid out from the list's new size.
    Engine::Ui::UiLayout::Rebuild(*section);
    const auto parent = section->Owner().Parent();
    if (!parent || !parent->IsActiveInHierarchy())
        return;
    if (auto parentRect = parent->GetComponent<Engine::Ui::RectTransform>())
        Engine::Ui::UiLayout::Rebuild(*parentRect);
}

void ArkListLayoutRebuilder::Rebuild(const Section& first, const Section& second)
{
    Rebuild(first);
    Rebuild(second);
}

// Lists sharing a parent have it rebuilt after each of them; the last pass sees all the new sizes.
void ArkListLayoutRebuilder::Rebuild(const Section& first, const Section& second, const Section& third)
{
    Rebuild(first);
    Rebuild(second);
    Rebuild(third);
}

} // namespace Quellmark::Ui
