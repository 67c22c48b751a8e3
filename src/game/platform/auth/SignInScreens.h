#pragma once

namespace Quellmark {

// Registers the local sign-in sheet's view and presenter with the templates and the UI service.
class SignInScreens final
{
public:
    static void Register();
};

} // namespace Quellmark
