#pragma once

namespace Quellmark::Core {

// Makes the game's template elements, views and presenters known to the template loader and the UI
// service, once, before the first screen loads.
class GameScreens final
{
public:
    static void Register();
};

} // namespace Quellmark::Core
