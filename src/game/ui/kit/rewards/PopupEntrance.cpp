/*
 * Drives a popup's opening motion from the pieces of its frame. Take finds the pieces, PlayAsync
 * animates them and Snap sets the end state at once, so the last two have to agree on where the
 * entrance ends. A piece the popup lacks leaves its handle empty, and handles used directly here
 * are tested first.
 */
#include "game/ui/kit/rewards/PopupEntrance.h"

#include "engine/async/Combinators.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/kit/KitElements.h"
#include "game/ui/kit/LocalizedTextView.h"
#include "game/ui/kit/PopupAnimationComponent.h"
#include "game/ui/kit/UiAnimationUtility.h"

namespace Quellmark {

PopupEntrance PopupEntrance::Take(Engine::SceneObject& popup)
{
    if (auto standard = popup.GetComponent<PopupAnimationComponent>())
    {
        standard->KillAllSequences();
        standard->SetEnabled(false);
    }
    PopupEntrance parts;
    parts.Root = popup.GetComponent<Engine::Ui::CanvasGroup>();
    if (auto frame = popup.GetComponent<PopupFrame>())
    {
        if (frame->Background())
            parts.Background = frame->Background()->Owner().GetComponent<Engine::Ui::CanvasGroup>();
        parts.Body = frame->Body();
        if (frame->Title())
            parts.Title = frame->Title()->Owner().GetComponent<LocalizedTextView>();
    }
    return parts;
}

Engine::Task<> PopupEntrance::PlayAsync(float backgroundAlpha, float duration, Engine::OwnerRef owner) const
{
    if (Root)
        Root->SetAlpha(1);
    // The body is shrunk before either animation is created, so it is not left at its old size
    // while they start.
    if (Body)
        Body->Owner().Transform().SetLocalScale({0, 0});
    return Engine::WhenAll(UiAnimationUtility::FadeToAsync(Background, 0, backgroundAlpha, duration, owner),
                           UiAnimationUtility::PopupBounceInAsync(Body, duration, owner));
}

void PopupEntrance::Snap(float backgroundAlpha) const
{
    if (Root)
        Root->SetAlpha(1);
    if (Background)
        Background->SetAlpha(backgroundAlpha);
    if (Body)
        Body->Owner().Transform().SetLocalScale({1, 1});
}

void ShowDescriptionKey(const Engine::Handle<LocalizedTextView>& description, std::string key)
{
    if (!description)
        return;
    // An empty key only hides the line and leaves the old key in it. A new key is set before the
    // line is switched on, so the previous text does not show.
    const bool shown = !key.empty();
    if (shown)
        description->SetKey(std::move(key));
    description->Owner().SetActive(shown);
}

} // namespace Quellmark
