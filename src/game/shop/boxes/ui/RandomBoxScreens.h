#pragma once

namespace Quellmark::Ui {

// Makes the random box popup's views and presenter known to the template loader and the UI service, once.
class RandomBoxScreens final
{
public:
    static void Register();
};

} // namespace Quellmark::Ui
