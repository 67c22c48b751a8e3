/*
 * Performs both registrations inside the initializer of a function-local static, which C++ runs
 * once even with concurrent callers, so calling Register again does nothing.
 */
#include "game/platform/auth/SignInScreens.h"

#include "engine/assets/TemplateClasses.h"
#include "framework/ui/PresenterTypes.h"
#include "game/platform/auth/LocalSignInSheetPresenter.h"
#include "game/platform/auth/LocalSignInSheetView.h"

namespace Quellmark {

void SignInScreens::Register()
{
    static const bool registered = [] {
        Engine::TemplateClasses::Register<LocalSignInSheetView>("LocalSignInSheetView");
        Tavrik::UiService::PresenterTypes::Register<LocalSignInSheetPresenter>();
        return true;
    }();
    (void)registered;
}

} // namespace Quellmark
