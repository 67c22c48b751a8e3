#pragma once

namespace Quellmark {

// Names the tutorial overlay's classes and its dim element for the templates; once.
struct TutorialScreens
{
    static void Register();
};

} // namespace Quellmark
