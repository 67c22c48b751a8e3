/*
 * Registers the builder that turns a "TutorialDim" template element into a highlight view
 * stretched over its parent.
 */
#include "game/ui/tutorial/TutorialScreens.h"

#include "engine/assets/TemplateElements.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/kit/KitScreens.h"
#include "game/ui/tutorial/TutorialHighlightView.h"

namespace Quellmark {

namespace {

void BuildHighlightDim(Engine::ElementContext& context)
{
    auto& object = context.Object();
    // An existing rect is reused, so the object doesn't get a second one.
    auto rect = object.GetComponent<Engine::Ui::RectTransform>();
    if (!rect)
        rect = object.AddComponent<Engine::Ui::RectTransform>();
    rect->Stretch();
    object.AddComponent<TutorialHighlightView>();
}

} // namespace

void TutorialScreens::Register()
{
    // The static's initializer runs on the first call alone, so repeated calls register nothing
    // twice.
    static const bool registered = [] {
        KitScreens::Register();
        Engine::TemplateElements::Register("TutorialDim", &BuildHighlightDim);
        return true;
    }();
    (void)registered;
}

} // namespace Quellmark
