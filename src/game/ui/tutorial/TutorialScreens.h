#pragma once

namespace Quellmark {

// Makes the tutorial overlay's dim element nameable by the templates, once; its views register
// themselves.
struct TutorialScreens
{
    static void Register();
};

} // namespace Quellmark
