// The gallery's unread dots: one lit, which breathes, and one put out.

#include "gallery/GalleryEntries.h"

#include "engine/scene/SceneObject.h"
#include "game/ui/kit/feedback/UnreadDotView.h"

namespace Playtest {

namespace {

void Fill(Engine::SceneObject& entry)
{
    const auto dots = entry.GetComponentsInChildren<Quellmark::UnreadDotView>();
    if (dots.size() < 2)
        return;
    dots[0]->SetLit(true);
    dots[1]->SetLit(false);
}

const GalleryEntries::Registrar Registered{"unread-dots", {.Template = "dev/kit/UnreadDots", .Fill = &Fill}};

} // namespace

} // namespace Playtest
