#pragma once

namespace Quellmark {

// Makes the kit's elements, views and popups nameable by templates and openable by type, once.
class KitScreens final
{
public:
    static void Register();
};

} // namespace Quellmark
