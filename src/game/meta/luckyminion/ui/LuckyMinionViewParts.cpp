/*
 * Small helpers that popup views share for finding the frame's dim, hanging a scroll column and
 * clearing copied cells.
 */
#include "game/meta/luckyminion/ui/LuckyMinionViewParts.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "game/ui/kit/KitElements.h"

namespace Quellmark::Ui::LuckyMinionViewParts {

Engine::Handle<Engine::Ui::Button> FrameBackground(const Engine::SceneObject& root)
{
    auto frame = root.GetComponent<PopupFrame>();
    return frame ? frame->Background() : Engine::Handle<Engine::Ui::Button>();
}

void HangFromTop(const Engine::Handle<Engine::Ui::ScrollView>& scroll,
                 const Engine::Handle<Engine::SceneObject>& column)
{
    if (!scroll || !column)
        return;
    auto rect = column->GetComponent<Engine::Ui::RectTransform>();
    // Anchor and pivot both sit at the top middle, so at position (0, 0) the column's top edge
    // meets the top of its parent and added height goes downwards.
    rect->SetAnchors({0.5f, 1.0f}, {0.5f, 1.0f});
    rect->SetPivot({0.5f, 1.0f});
    rect->SetAnchoredPosition({0.0f, 0.0f});
    scroll->SetContent(rect);
}

void DestroyCopies(const Engine::Handle<Engine::SceneObject>& content, const Engine::Handle<Engine::SceneObject>& keep)
{
    if (!content)
        return;
    // Going backwards keeps the lower indexes right if a child leaves the list at once: three
    // children are visited as 2, 1, 0, and none at all ends the loop immediately.
    for (std::size_t i = content->ChildCount(); i-- > 0;)
    {
        auto child = content->Child(i);
        if (child && child != keep)
            child->Destroy();
    }
}

} // namespace Quellmark::Ui::LuckyMinionViewParts
