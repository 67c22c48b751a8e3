/*
 * Each function passes Tweens::To the element's handle, a getter, a setter, the end value and the
 * duration, and returns the resulting tween to the caller.
 */
#include "engine/ui/UiTweens.h"

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace Engine::Ui {

Tween TweenAlpha(const Handle<CanvasGroup>& group, float end, float duration)
{
    // Both lambdas capture the handle by value, since the reference parameter may be gone by the
    // time the tween runs them. The std::function around the getter spells out the value type,
    // which template deduction cannot take from a bare lambda.
    return Tweens::To(
        group, std::function<float()>([group] { return group->Alpha(); }),
        [group](float value) { group->SetAlpha(value); }, end, duration);
}

Tween TweenFill(const Handle<Image>& image, float end, float duration)
{
    return Tweens::To(
        image, std::function<float()>([image] { return image->FillAmount(); }),
        [image](float value) { image->SetFillAmount(value); }, end, duration);
}

Tween TweenColor(const Handle<Graphic>& graphic, Color end, float duration)
{
    return Tweens::To(
        graphic, std::function<Color()>([graphic] { return graphic->Color(); }),
        [graphic](Color value) { graphic->SetColor(value); }, end, duration);
}

Tween TweenAnchoredPosition(const Handle<RectTransform>& rect, Vector2 end, float duration)
{
    return Tweens::To(
        rect, std::function<Vector2()>([rect] { return rect->AnchoredPosition(); }),
        [rect](Vector2 value) { rect->SetAnchoredPosition(value); }, end, duration);
}

} // namespace Engine::Ui
