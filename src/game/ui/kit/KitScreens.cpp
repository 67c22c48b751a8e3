#include "game/ui/kit/KitScreens.h"

#include "engine/assets/AnimationElements.h"
#include "engine/assets/UiElements.h"
#include "game/ui/kit/KitElements.h"
#include "game/ui/kit/tutorial/TutorialTargetMarker.h"

namespace Quellmark {

// The kit's views and popups register themselves in their own files; what is left here are the
// element factories, which the template loader needs before any of the kit's templates is read.
void KitScreens::Register()
{
    static const bool registered = [] {
        Engine::UiElements::Register();
        Engine::RegisterAnimationElements();
        RegisterKitElements();
        RegisterTutorialTargetElement();
        return true;
    }();
    (void)registered;
}

} // namespace Quellmark
