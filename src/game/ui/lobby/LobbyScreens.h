#pragma once

namespace Quellmark::Ui {

// Makes the lobby's views and presenters known to the template loader and the UI service, once.
class LobbyScreens final
{
public:
    static void Register();
};

} // namespace Quellmark::Ui
