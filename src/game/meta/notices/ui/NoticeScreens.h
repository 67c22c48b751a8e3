#pragma once

namespace Quellmark::Ui {

// Registers the notice popup's and the notice board cell's classes with the template loader and the
// UI service, once.
class NoticeScreens final
{
public:
    static void Register();
};

} // namespace Quellmark::Ui
