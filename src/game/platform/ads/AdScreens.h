#pragma once

namespace Quellmark {

// Makes the rewarded ad's stand-in sheet known to the template loader and the UI service, once.
class AdScreens final
{
public:
    static void Register();
};

} // namespace Quellmark
