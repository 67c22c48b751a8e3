#include "game/ui/lobby/LobbyScreens.h"

#include "engine/assets/AnimationElements.h"
#include "engine/assets/UiElements.h"
#include "game/meta/passes/ui/PassTabEntry.h"
#include "game/ui/kit/KitScreens.h"

namespace Quellmark::Ui {

void LobbyScreens::Register()
{
    static const bool registered = [] {
        Engine::UiElements::Register();
        Engine::RegisterAnimationElements();
        // The lobby's screens are built of the kit's elements; their classes register in their own files.
        KitScreens::Register();
        RegisterPassTabElement();
        return true;
    }();
    (void)registered;
}

} // namespace Quellmark::Ui
