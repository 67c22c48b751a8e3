#pragma once

namespace Quellmark::Ui {

// Makes the elements that the lobby's templates are built of known to the template loader, once; the
// lobby's views and presenters register themselves in their own files.
class LobbyScreens final
{
public:
    static void Register();
};

} // namespace Quellmark::Ui
