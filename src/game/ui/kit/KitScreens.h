#pragma once

namespace Quellmark {

// Makes the kit's elements nameable by templates, once; its views and popups register themselves.
class KitScreens final
{
public:
    static void Register();
};

} // namespace Quellmark
